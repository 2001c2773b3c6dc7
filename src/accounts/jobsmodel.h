#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// A job as the window saves it.
struct JobRecord {
    QString jobNo; // as typed
    QDate jobDate;
    QString description;
    QString orderRefDate;
    QString expDeliveryDate;
    QString customerCode;
    QString customerName;
    QString address;
    QString telephone;
    QString contact;
    QString estimatedCost; // as typed
    QString valueOfWork;   // as typed
    QString inchargeText;  // what the person-in-charge list shows
    QString inchargeId;    // the number of its entry; empty when it shows none
    QString completionDate;
    bool completed = false;
    QString deliveryRefDate;
    QString remarks;
};

// The jobs: pieces of work done for a customer, numbered by the user. Jobs
// are never deleted.
class JobsModel {
public:
    explicit JobsModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    // The people who may be put in charge: the employees who have not left,
    // and the one a job already names even when he has left since, by name.
    db::RowSet inchargeChoices(const QVariant& keepId) const;
    // Writes the job (a new one when adding); `saved` gets its number.
    Outcome save(bool adding, const QVariant& jobId, const JobRecord& job, QVariant* saved);
    // The one job the job card prints, as stored.
    db::RowSet jobCardRows(const QVariant& jobId) const;

private:
    db::Db& db_;
};

} // namespace kavri::accounts
