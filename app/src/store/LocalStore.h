#pragma once

#include "store/AdapterRegistry.h"
#include "store/Box.h"

#include <QString>
#include <QStringList>

// The program's five boxes, opened once at start-up and kept open for the life of the process.
class LocalStore
{
public:
    // Box names in the order they are opened.
    static const QStringList& boxNames();
    // Where the boxes lie unless told otherwise: the user's documents folder.
    static QString defaultDirectory();

    // Registers the record adapters (Subscriber 1, Admin 0, MonthlyFee 2, NotificationCount 3,
    // Settings 4) and opens the five boxes in directory, which is created if missing.
    // Returns an empty text on success, otherwise why it failed; a box held by another process
    // gives a text that contains "Zentara is already running". On failure nothing stays open.
    static QString open(const QString& directory);
    static void close();
    static bool isOpen();
    static QString directory();

    static Box* box(const QString& name); // nullptr when not open
    static const AdapterRegistry& registry();
    static void registerRecordAdapters(AdapterRegistry& registry);
};
