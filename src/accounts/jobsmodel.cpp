/*
 * Reads jobs and employees for the jobs window and writes a job back to the Jobs table. Typed
 * texts arrive in a JobRecord; save checks them, turns them into column values and then inserts or
 * updates one row. A refusal comes back as an Outcome for the caller to show.
 */
#include "accounts/jobsmodel.h"

#include "accounts/accountlookup.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::accounts {

namespace {

// An amount box: blank, or a number as typed (the box takes digits and one
// point only).
double amountOrZero(const QString& typed)
{
    bool ok = false;
    const double v = parseAmount(typed, &ok);
    // A text that cannot be read as an amount counts as 0, so a blank amount is stored as 0 and
    // does not stop the save.
    return ok ? roundMoney(v) : 0.0;
}

} // namespace

QString JobsModel::listQuery()
{
    // Jobs with the same number follow each other by JobID, so their order stays the same at each
    // reading.
    return QStringLiteral("SELECT * FROM Jobs ORDER BY JobNo, JobID");
}

db::RowSet JobsModel::inchargeChoices(const QVariant& keepId) const
{
    // A null status counts as 0. A null keepId becomes 0, the same value that save stores for a
    // job with nobody in charge.
    return db_.rows(QStringLiteral("SELECT EmpID, EmpName FROM Employees WHERE COALESCE(Status, 0) = 0 OR EmpID = ?"
                                   " ORDER BY EmpName"),
                    {keepId.isNull() ? QVariant(0) : keepId});
}

// The checks run in order and the first that fails ends the call, before anything is written.
Outcome JobsModel::save(bool adding, const QVariant& jobId, const JobRecord& job, QVariant* saved)
{
    if (!isPlainNumber(job.jobNo.trimmed()))
        return cannotSave(QStringLiteral("Job No. must be a numeric figure."));
    if (job.customerName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer."));
    // A name without a number is one that record() could not find in the list. With both empty the
    // job is saved with InchargeID 0.
    if (!job.inchargeText.isEmpty() && job.inchargeId.isEmpty())
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference."));
    // Names and values are paired by position, 17 of each, so a column added here needs its value
    // at the same place in the list below.
    const QStringList columns = {
        QStringLiteral("JobNo"),          QStringLiteral("JobDate"),        QStringLiteral("JobDesc"),
        QStringLiteral("OrderRefDate"),   QStringLiteral("ExpDeliveryDate"), QStringLiteral("CustomerCode"),
        QStringLiteral("CustomerName"),   QStringLiteral("Address"),        QStringLiteral("Telephone"),
        QStringLiteral("Contact"),        QStringLiteral("EstimatedCost"),  QStringLiteral("ValueofWork"),
        QStringLiteral("InchargeID"),     QStringLiteral("CompletionDate"), QStringLiteral("Status"),
        QStringLiteral("DeliveryRefDate"), QStringLiteral("Remarks"),
    };
    // The number is trimmed as in the check above. A customer code that is not a plain number is
    // stored as null, while the customer's name and details are still kept.
    const QVariantList values = {
        job.jobNo.trimmed().toLongLong(),
        db::sql::isoDate(job.jobDate),
        job.description,
        job.orderRefDate,
        job.expDeliveryDate,
        isPlainNumber(job.customerCode) ? QVariant(job.customerCode.toLongLong()) : QVariant(),
        job.customerName,
        job.address,
        job.telephone,
        job.contact,
        amountOrZero(job.estimatedCost),
        amountOrZero(job.valueOfWork),
        job.inchargeId.isEmpty() ? 0 : job.inchargeId.toLongLong(),
        job.completionDate,
        job.completed ? 1 : 0,
        job.deliveryRefDate,
        job.remarks,
    };
    return savedOrRefused(db_, [&] {
        if (adding) {
            *saved = db_.insert(QStringLiteral("Jobs"), columns, values, QStringLiteral("JobID"));
        } else {
            // jobId is used for a stored job only; for a new one the database gives the number.
            // saved is set after the write has returned, so a write that throws leaves it alone.
            db_.update(QStringLiteral("Jobs"), columns, values, QStringLiteral("JobID = ?"), {jobId});
            *saved = jobId;
        }
    });
}

db::RowSet JobsModel::jobCardRows(const QVariant& jobId) const
{
    // The status is given as a word as well, so the layout can print it directly; null and 0 both
    // give an empty text.
    return db_.rows(QStringLiteral("SELECT Jobs.*, CASE WHEN COALESCE(Status, 0) <> 0 THEN 'Completed' ELSE '' END"
                                   " AS StatusText FROM Jobs WHERE JobID = ?"),
                    {jobId});
}

} // namespace kavri::accounts
