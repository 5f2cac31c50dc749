#pragma once

// What the box tests set up alike: the record adapters, the store's diagnostic lines kept for
// the case to read, and a fresh empty folder per case.
//
//   StoreTestFolder m_store;                         // a member of the test class
//   void initTestCase() { m_store.setUpSuite(); }
//   void init() { QVERIFY(m_store.setUpCase()); }
//   void cleanup() { m_store.tearDownCase(); }

#include "store/AdapterRegistry.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class StoreTestFolder
{
public:
    AdapterRegistry registry;
    QStringList diagnostics;

    void setUpSuite()
    {
        LocalStore::registerRecordAdapters(registry);
        DiagnosticLog::setSink([this](const QString& line) { diagnostics << line; });
    }
    bool setUpCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        diagnostics.clear();
        return m_dir->isValid();
    }
    void tearDownCase() { m_dir.reset(); }

    QString folder() const { return m_dir->path(); }
    QString path(const QString& file) const { return m_dir->filePath(file); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
