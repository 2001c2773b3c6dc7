#pragma once

#include "documents/common/model/moneyvoucher.h"

#include <QList>
#include <QString>

#include <utility>

// Typing a money voucher's settlement rows as a person does, for the tests
// of cash and bank vouchers.
namespace kavri::test {

// One typed settlement row: the document's number, then the cells typed in
// it ("" leaves a cell as the lookup filled it).
struct Typed {
    QString number;
    QString total;
    QString rate = {};
    QString tax = {};
    QString advance = {};
    QString discount = {};
};

// Types the row's number, then each cell given; false when any was refused.
inline bool typeSettlement(documents::MoneyVoucher& v, int row, const Typed& t)
{
    using C = documents::SettlementLines::Column;
    bool ok = v.acceptSettlementEdit(row, C::InvoiceNoCol, t.number);
    const QList<std::pair<int, QString>> cells = {{C::TotalCol, t.total}, {C::RateCol, t.rate},
                                                  {C::TaxCol, t.tax}, {C::AdvanceCol, t.advance},
                                                  {C::DiscountCol, t.discount}};
    for (const auto& [column, text] : cells)
        if (!text.isEmpty())
            ok = v.acceptSettlementEdit(row, column, text) && ok;
    return ok;
}

// The checks, then the posting: the first refusal, or none when saved.
inline Outcome saveVoucher(documents::MoneyVoucher& v)
{
    if (Outcome o = v.validate())
        return o;
    return v.post();
}

} // namespace kavri::test
