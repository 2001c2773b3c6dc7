/*
 * Multiplies a small set of saved documents into a large number of them inside the database. A
 * planner decides in memory, one document after another, which prototype comes next, its number,
 * its date and the earlier copy it settles. The decisions go as rows into a temporary plan table,
 * and INSERT ... SELECT statements join that table with the prototypes' own rows, swapping numbers
 * and dates on the way. Planning has to run in date order, since the number series and the queues
 * of open copies carry over from one document, and one chunk, to the next.
 */
#include "copies.h"

#include "catalogue.h"
#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"
#include "platform/db/dialect.h"

#include <deque>

namespace kavri::largebook {

namespace {

// One copy of a prototype, as the plan table holds it.
struct Copy {
    qint64 tranNo = 0;
    int prototype = 0;
    qint64 docNo = 0;
    QDate date;
    int fyid = 0;
    qint64 settledNo = 0; // the copy it settles: its number and date
    QDate settledDate;
};

struct Open {
    qint64 docNo = 0;
    QDate date;
};

// Chooses, for each next document, its kind and prototype and gives it its
// number; keeps the open copies that settling copies take.
class Planner {
public:
    Planner(const QList<Prototype>& prototypes, Random& random) : prototypes_(prototypes), random_(random)
    {
        std::vector<double> shares;
        // The position of a share is the index of its kind, so a drawn number can be used directly
        // in kinds() and in the lists below. A share of 0 is never drawn.
        for (const Kind& k : kinds())
            shares.push_back(k.share);
        pickKind_ = std::discrete_distribution<int>(shares.begin(), shares.end());
        byKind_.resize(kinds().size());
        settledByKind_.resize(kinds().size());
        // A prototype for which kept() is true goes into neither list and so is never copied.
        for (int i = 0; i < prototypes.size(); ++i)
            if (!prototypes[i].kept())
                (prototypes[i].settled ? settledByKind_ : byKind_)[prototypes[i].kind] << i;
    }

    // Dropping the open copies here is what keeps settlements within one year; the number series
    // live on in numbers_, whose keys carry the year.
    void newYear() { open_.clear(); }

    Copy next(qint64 tranNo, const QDate& date, int fyid)
    {
        Copy c{tranNo, 0, 0, date, fyid, 0, {}};
        // choose() fills in settledNo and settledDate when it finds a copy to settle. It may
        // return a prototype of another kind than the one drawn, so the type below is read from
        // the prototype.
        c.prototype = choose(pickKind_(random_), c);
        const Prototype& p = prototypes_[c.prototype];
        const int type = kinds()[p.kind].tranType;
        const bool acrossYears = documents::documentType(type).acrossYears;
        // A new key starts at zero, so the first number of a series is 1. Kinds of the same type
        // share a series: walk-in invoice 7 can be followed by credit invoice 8. Types with
        // acrossYears use year 0 as their key and count on through the years.
        c.docNo = ++numbers_[{type, acrossYears ? 0 : fyid}];
        // Zero means nothing is settled. The copy then points at itself, so the SQL needs no
        // separate case for it.
        if (c.settledNo == 0) {
            c.settledNo = c.docNo;
            c.settledDate = date;
        }
        if (p.settled)
            open_[c.prototype].push_back({c.docNo, date});
        return c;
    }

    const Prototype& prototype(int i) const { return prototypes_[i]; }

private:
    // The list must not be empty, or the range would end at -1.
    int any(const QList<int>& list) { return list.at(std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random_)); }

    // A settling kind takes a prototype whose settled prototype has an open
    // copy this year; when none has, a document of the settled kind is made
    // instead. The settled kinds mostly copy prototypes that are settled.
    int choose(int kind, Copy& c)
    {
        const Kind& k = kinds()[kind];
        if (k.needs != Needs::Nothing) {
            // Each settled prototype has a queue of its own, so a draw can hit an empty one while
            // others hold copies; hence several tries.
            for (int attempt = 0; attempt < 8; ++attempt) {
                const int p = any(settledByKind_[kind].isEmpty() ? byKind_[kind] : settledByKind_[kind]);
                auto& open = open_[prototypes_[p].settles];
                if (open.empty())
                    continue;
                // The oldest open copy goes first and leaves the queue, so it is settled at most
                // once and never by a copy with an earlier date.
                c.settledNo = open.front().docNo;
                c.settledDate = open.front().date;
                open.pop_front();
                return p;
            }
            kind = kindIndex(k.needs == Needs::CreditSale ? QStringLiteral("sale invoice, credit")
                                                          : QStringLiteral("purchase bill, credit"));
        }
        // Values 0 to 8 of the ten lead to a settled prototype. Of 100 documents, 18 are drawn as
        // credit sales, so about 16 can be settled, against 13 drawn from the kinds that need one
        // (3 + 7 + 3).
        const bool settled = !settledByKind_[kind].isEmpty() && std::uniform_int_distribution<int>(0, 9)(random_) < 9;
        return any(settled || byKind_[kind].isEmpty() ? settledByKind_[kind] : byKind_[kind]);
    }

    const QList<Prototype>& prototypes_;
    Random& random_;
    std::discrete_distribution<int> pickKind_;
    QList<QList<int>> byKind_;        // the prototypes of each kind that nothing settles
    QList<QList<int>> settledByKind_; // and those that a settling prototype settles
    QHash<int, std::deque<Open>> open_;
    QHash<QPair<int, int>, qint64> numbers_;
};

const QStringList& planColumns()
{
    // Same order as the values in planRow(). The numbers appear both as integers, for comparing,
    // and as text, for replacing inside longer texts.
    static const QStringList columns = {"TranNo", "Proto", "DocNo", "TranDate", "FYID", "ProtoNo", "SettledProtoNo",
                                        "SettledNo", "SettledDate", "ProtoNoText", "DocNoText", "SettledProtoNoText",
                                        "SettledNoText", "ProtoDate", "ProtoSettledDate"};
    return columns;
}

void createPlan(db::Db& db)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS LargePlan"));
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE LargePlan (TranNo INTEGER PRIMARY KEY, Proto INTEGER, DocNo INTEGER, TranDate TEXT,"
        " FYID INTEGER, ProtoNo INTEGER, SettledProtoNo INTEGER, SettledNo INTEGER, SettledDate TEXT,"
        " ProtoNoText TEXT, DocNoText TEXT, SettledProtoNoText TEXT, SettledNoText TEXT, ProtoDate TEXT,"
        " ProtoSettledDate TEXT)"));
}

QVariantList planRow(const Copy& c, const QList<Prototype>& prototypes)
{
    const Prototype& p = prototypes[c.prototype];
    const QString own = p.sample.docNo;
    // A prototype that settles nothing serves as its own settled one. Own and settled values are
    // then equal in pairs, and the replacements give the same result whichever of the two matches.
    const Sample& settled = p.settles >= 0 ? prototypes[p.settles].sample : p.sample;
    return {c.tranNo, p.tranNo, c.docNo, c.date, c.fyid, own.toLongLong(), settled.docNo.toLongLong(), c.settledNo,
            c.settledDate, own, QString::number(c.docNo), settled.docNo, QString::number(c.settledNo),
            p.sample.date, settled.date};
}

// A text of a prototype with its own number and the number it settles
// replaced by the copy's.
QString replacedText(const QString& column)
{
    // With prototype 900 settling 901, and copy 17 settling 12, "Return 900 of 901" becomes
    // "Return 17 of 901" and then "Return 17 of 12".
    return QStringLiteral("replace(replace(x.%1, p.ProtoNoText, p.DocNoText), p.SettledProtoNoText, p.SettledNoText)")
        .arg(column);
}

// A date a prototype's header keeps as text (a return's date of its
// invoice): the settled copy's date or the copy's own.
QString replacedDate(const QString& column)
{
    return QStringLiteral("CASE WHEN x.%1 = p.ProtoSettledDate THEN p.SettledDate WHEN x.%1 = p.ProtoDate"
                          " THEN p.TranDate ELSE x.%1 END")
        .arg(column);
}

bool isHeaderText(const QString& column)
{
    static const QStringList texts = {"Nature", "Desc",  "D1",    "D2",     "Text1",  "Text2",  "Text3",
                                      "Text4",  "Text5", "Text6", "Text7",  "Text8",  "Text9",  "Text10",
                                      "Text11", "Text12", "WordsAmt"};
    return texts.contains(column, Qt::CaseInsensitive);
}

// The value of a column of a copy, from the prototype row x and the plan row p.
QString copiedValue(const QString& column)
{
    const QString c = column.toLower();
    const QString name = db::sql::column(column);
    if (c == u"tranno")
        return QStringLiteral("p.TranNo");
    if (c == u"fyid" || c == u"docfyid")
        return QStringLiteral("p.FYID");
    if (c == u"docdate")
        return QStringLiteral("p.TranDate");
    if (c == u"docno")
        return QStringLiteral("p.DocNo");
    // These texts can carry a number inside them, as a vendor's invoice number V-900 does.
    if (c == u"desc" || c == u"vendorinvno" || c == u"docd1")
        return replacedText(name);
    return QStringLiteral("x.") + name;
}

QString headerValue(const QString& column)
{
    const QString c = column.toLower();
    if (c == u"docno" || c == u"docno2")
        return QStringLiteral("p.DocNo");
    if (c == u"trandate")
        return QStringLiteral("p.TranDate");
    if (c == u"d1date" || c == u"d2date")
        return replacedDate(column);
    if (isHeaderText(column))
        return replacedText(db::sql::column(column));
    return copiedValue(column);
}

QString byNumber(const QString& number, const QString& own, const QString& settled, const QString& column)
{
    return QStringLiteral("CASE WHEN x.%1 = p.ProtoNo THEN p.%2 WHEN x.%1 = p.SettledProtoNo THEN p.%3 ELSE x.%4 END")
        .arg(number, own, settled, column);
}

// An ageing row's number and date are its own document's or the settled one's.
QString ageingValue(const QString& column)
{
    const QString c = column.toLower();
    if (c == u"docno" || c == u"docno2")
        return byNumber(column, QStringLiteral("DocNo"), QStringLiteral("SettledNo"), column);
    // The date follows the number in the same row: DocNo decides TranDate, DocNo2 decides
    // TranDate2.
    if (c == u"trandate")
        return byNumber(QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("SettledDate"), column);
    if (c == u"trandate2")
        return byNumber(QStringLiteral("DocNo2"), QStringLiteral("TranDate"), QStringLiteral("SettledDate"), column);
    return copiedValue(column);
}

void copyTable(db::Db& db, const QString& table, const QString& key, const std::function<QString(const QString&)>& value)
{
    QStringList columns = db.emptyRows(table).columns();
    // The key is left out so that copied rows do not bring the prototype's key with them; ordering
    // by it keeps a document's rows in their original sequence.
    columns.removeIf([&](const QString& c) { return c.compare(key, Qt::CaseInsensitive) == 0; });
    QStringList values;
    for (const QString& c : columns)
        values << value(c);
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM LargePlan p JOIN %1 x ON x.TranNo = p.Proto"
                           " ORDER BY p.TranNo, x.%4")
                .arg(table, db::sql::columnList(columns), values.join(QStringLiteral(", ")), key));
}

void copyHeaders(db::Db& db)
{
    const QStringList columns = QStringList{QStringLiteral("TranNo")} + documents::headerColumns();
    QStringList values;
    for (const QString& c : columns)
        values << headerValue(c);
    db.exec(QStringLiteral("INSERT INTO Transactions (%1) SELECT %2 FROM LargePlan p JOIN Transactions x"
                           " ON x.TranNo = p.Proto ORDER BY p.TranNo")
                .arg(db::sql::columnList(columns), values.join(QStringLiteral(", "))));
}

Made made(const Copy& c, const Prototype& p)
{
    // The copy's settledNo holds its own number when nothing is settled, so the prototype decides
    // whether to report it.
    return {kinds()[p.kind].name, p.sample, c.tranNo, QString::number(c.docNo), c.date, c.fyid,
            p.settles >= 0 ? QString::number(c.settledNo) : QString()};
}

// The copies of the plan's rows, and the plan emptied for the next chunk.
void copyPlanned(db::Db& db)
{
    copyHeaders(db);
    copyTable(db, QStringLiteral("StockFlow"), QStringLiteral("FlowId"), copiedValue);
    copyTable(db, QStringLiteral("SubTransactions"), QStringLiteral("Serial"), copiedValue);
    copyTable(db, QStringLiteral("AgingDr"), QStringLiteral("AgingID"), ageingValue);
    copyTable(db, QStringLiteral("AgingCr"), QStringLiteral("AgingID"), ageingValue);
    // Without this the next chunk would copy the same documents again.
    db.exec(QStringLiteral("DELETE FROM LargePlan"));
}

// Every copy in date order, year by year, planned and copied in chunks of
// ChunkSize documents, each chunk in a transaction of its own.
QHash<QString, Made> writePlanned(db::Db& db, const QList<Prototype>& prototypes, const Options& options,
                                  Random& random, const std::function<void(qint64)>& written)
{
    constexpr int ChunkSize = 100000;
    QHash<QString, Made> examples;
    Planner planner(prototypes, random);
    qint64 tranNo = db.scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    qint64 done = 0;
    QList<QVariantList> chunk;
    const auto flush = [&] {
        auto tx = db.transaction();
        for (qsizetype from = 0; from < chunk.size(); from += 10000)
            db.insertRows(QStringLiteral("LargePlan"), planColumns(), chunk.mid(from, 10000));
        copyPlanned(db);
        tx.commit();
        done += chunk.size();
        chunk.clear();
        if (written)
            written(done);
    };
    for (int fyid = 1; fyid <= options.years; ++fyid) {
        planner.newYear();
        // The remainder goes to the first years, one each: 1000 documents over 3 years give 334,
        // 333 and 333.
        const qint64 count = options.documents / options.years + (fyid <= options.documents % options.years ? 1 : 0);
        const qint64 days = yearStart(fyid).daysTo(yearEnd(fyid)) + 1;
        for (qint64 i = 0; i < count; ++i) {
            // Multiplying before dividing spreads the dates evenly: with 730 documents in 365
            // days, two fall on each day and the last, 729 * 365 / 730, lands on day 364 counted
            // from 0. The offset stays below days, so no date leaves the year.
            const Copy c = planner.next(++tranNo, yearStart(fyid).addDays(i * days / count), fyid);
            const Prototype& p = planner.prototype(c.prototype);
            if (!examples.contains(kinds()[p.kind].name))
                examples.insert(kinds()[p.kind].name, made(c, p));
            chunk << planRow(c, prototypes);
            if (chunk.size() == ChunkSize)
                flush();
        }
    }
    if (!chunk.isEmpty())
        flush();
    return examples;
}

} // namespace

QHash<QString, Made> writeCopies(db::Db& db, const QList<Prototype>& prototypes, const Options& options, Random& random,
                                 const std::function<void(qint64)>& written)
{
    createPlan(db);
    const QHash<QString, Made> examples = writePlanned(db, prototypes, options, random, written);
    db.exec(QStringLiteral("DROP TABLE LargePlan"));
    return examples;
}

} // namespace kavri::largebook
