/*
 * Reads and stores the business's own details and its currency, keeping the book and the running
 * program's state in step. Each save cuts the texts first, writes them to the book, and changes
 * the state only once the book has taken them. The company details travel as plain lists matched
 * by position, so load, save and the length limits all rest on one column order.
 */
#include "shell/businessmodels.h"

#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "shell/textcolumns.h"

namespace kavri::shell {

namespace {

constexpr int CurrencyNameLength = 100;
constexpr int CurrencyCodeLength = 3;

} // namespace

const QStringList& CompanyInfoModel::columns()
{
    // save() picks the state's values by position (0, 1, 2, 3 and 5), so a change of order here
    // must be made there too.
    static const QStringList c = {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("telephones"),
                                  QStringLiteral("fax"), QStringLiteral("website"), QStringLiteral("email"),
                                  QStringLiteral("ntn"), QStringLiteral("salestaxreg"), QStringLiteral("description")};
    return c;
}

const QList<int>& CompanyInfoModel::maxLengths()
{
    // Worked out once, on the first call, in the order of columns().
    static const QList<int> lengths = [] {
        QList<int> l;
        for (const QString& c : columns())
            l << textLength(u"businessinfo", c);
        return l;
    }();
    return lengths;
}

QStringList CompanyInfoModel::load() const
{
    const auto row = db_.rows(QStringLiteral("SELECT %1 FROM businessinfo").arg(columns().join(QStringLiteral(", "))));
    QStringList info;
    for (const QString& c : columns())
        info << row.value(c).toString();
    return info;
}

Outcome CompanyInfoModel::save(const QStringList& info)
{
    QVariantList values;
    QStringList texts;
    for (int i = 0; i < columns().size(); ++i) {
        // A list that is too short gives empty texts for the missing columns, which overwrite what
        // was stored.
        texts << info.value(i).left(maxLengths()[i]);
        values << texts.last();
    }
    if (Outcome refused = savedOrRefused(
            db_, [&] { db_.update(QStringLiteral("businessinfo"), columns(), values, QStringLiteral("1 = 1")); }))
        return refused;
    // The cut texts are used, so the state shows what the row holds.
    state_.BusinessName = texts[0];
    state_.BusinessAddress = texts[1];
    state_.BusinessPhoneLine = SignIn::phoneLine(texts[2], texts[3]);
    state_.BusinessEmailLine = QStringLiteral("E-Mail: ") + texts[5];
    return std::nullopt;
}

db::RowSet CurrencyModel::countries() const
{
    return db_.rows(QStringLiteral("SELECT Serial, CCode, Curency, Country FROM Currencies ORDER BY Country"));
}

db::RowSet CurrencyModel::business() const
{
    return db_.rows(QStringLiteral("SELECT name, country, currencyname, ccode FROM businessinfo"));
}

Outcome CurrencyModel::save(const QVariant& serial, const QString& country, const QString& name,
                            const QString& code)
{
    const QString currency = name.left(CurrencyNameLength);
    // A code of "ABCD" is stored as "ABC"; the country is passed on uncut.
    const QString symbol = code.left(CurrencyCodeLength);
    if (Outcome refused = savedOrRefused(db_, [&] {
            db_.update(QStringLiteral("businessinfo"),
                       {QStringLiteral("country"), QStringLiteral("currencyname"), QStringLiteral("ccode")},
                       {country, currency, symbol}, QStringLiteral("1 = 1"));
            // With a null serial only the business row changes.
            if (!serial.isNull())
                db_.update(QStringLiteral("Currencies"), {QStringLiteral("CCode"), QStringLiteral("Curency")},
                           {symbol, currency}, QStringLiteral("Serial = ?"), {serial});
        }))
        return refused;
    state_.CurrencyName = currency;
    state_.CurrencyCode = symbol;
    return std::nullopt;
}

} // namespace kavri::shell
