#pragma once

#include <QString>
#include <QStringList>

// Checks a data folder and its database without changing anything: the database's integrity
// (SQLite's integrity check), that secret.key opens the stored passwords, that every photo a
// member, fee record or due names is in photos/, and the modes (folders 0700, secret.key, the
// database and photos 0600).
class DataCheck
{
public:
    struct Finding
    {
        bool problem = false;
        QString text;
    };

    // databaseUrl as the service takes it ("" for the folder's zentara.sqlite).
    static QList<Finding> run(const QString& dataDir, const QString& databaseUrl);
};
