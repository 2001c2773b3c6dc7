#include "prototypes.h"

#include "catalogue.h"
#include "documents/common/model/documenttypes.h"

#include <QSet>

#include <stdexcept>

namespace kavri::largebook {

namespace {

int prototypeCount(const Kind& kind, const Options& options)
{
    const qint64 share = kind.share > 0 ? kind.share * options.documents / 100 : options.documents / 40;
    return int(std::clamp<qint64>(share / 500, 2, 400));
}

// The kind of the documents a settling kind settles.
int baseKind(Needs needs)
{
    return kindIndex(needs == Needs::CreditSale ? QStringLiteral("sale invoice, credit")
                                                : QStringLiteral("purchase bill, credit"));
}

// What is left open of a saved sale or purchase.
double openAmount(db::Db& db, qint64 tranNo, bool purchase)
{
    return db
        .scalar(QStringLiteral("SELECT SUM(TrAmount) - SUM(COALESCE(TotPayment, 0)) FROM %1 WHERE TranNo = ?")
                    .arg(purchase ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr")),
                {tranNo})
        .toDouble();
}

// A settling sample takes the party and date of what it settles: a return
// one of its items, a receipt or payment all or half of what is open.
void settleAgainst(const Kind& kind, Sample& s, const Sample& settled, double open, Random& random)
{
    s.party = settled.party;
    s.date = settled.date.addDays(1); // so that the two dates are told apart in the copies
    s.settledNo = settled.docNo;
    if (kind.tranType == documents::tran::SaleReturn || kind.tranType == documents::tran::PurchaseReturn) {
        s.lines = {settled.lines.first()};
        s.lines.first().quantity = 1;
        return;
    }
    const bool whole = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    s.amount = whole ? open : std::max(0.01, std::round(open * 50) / 100.0);
}

class Saver {
public:
    Saver(db::Db& db, shell::AppState& state, const Choices& choices, Random& random)
        : db_(db), state_(state), choices_(choices), random_(random)
    {
    }

    // A kept prototype takes the number its model proposes.
    int save(int kind, Sample s)
    {
        const bool kept = kinds()[kind].share == 0;
        if (kinds()[kind].tranType == documents::tran::BillOfMaterial)
            s.lines.last().item = freeProduct(s.lines);
        s.docNo = kept ? QString() : QString::number(next_++);
        if (!s.date.isValid())
            s.date = yearStart(1).addDays((next_ * 7) % 360);
        Prototype p{kind, s, 0, -1, false};
        p.tranNo = kinds()[kind].save(db_, state_, s);
        if (kept)
            p.sample.docNo = db_.scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {p.tranNo}).toString();
        out << p;
        return int(out.size()) - 1;
    }

    int saveSettling(int kind)
    {
        const Kind& k = kinds()[kind];
        const int base = baseKind(k.needs);
        const int settled = save(base, kinds()[base].draw(random_, choices_));
        out[settled].settled = true;
        Sample s = k.draw(random_, choices_);
        settleAgainst(k, s, out[settled].sample, openAmount(db_, out[settled].tranNo, k.needs == Needs::CreditPurchase),
                      random_);
        const int index = save(kind, s);
        out[index].settles = settled;
        return index;
    }

    QList<Prototype> out;

private:
    // A product has one bill of material and is none of its components: a
    // product drawn (the last line) that has one already, or that is one of
    // the components, gives way to the next good that is neither.
    QString freeProduct(const QList<Line>& lines)
    {
        QSet<QString> components;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            components.insert(lines[i].item);
        const QStringList& goods = choices_.goods;
        const qsizetype from = std::max<qsizetype>(0, goods.indexOf(lines.last().item));
        for (qsizetype i = 0; i < goods.size(); ++i) {
            const QString& product = goods[(from + i) % goods.size()];
            if (!products_.contains(product) && !components.contains(product)) {
                products_.insert(product);
                return product;
            }
        }
        throw std::runtime_error("more bills of material than goods");
    }

    QSet<QString> products_;
    db::Db& db_;
    shell::AppState& state_;
    const Choices& choices_;
    Random& random_;
    qint64 next_ = FirstPrototypeNo;
};

} // namespace

QList<Prototype> savePrototypes(db::Db& db, shell::AppState& state, const Choices& choices, const Options& options,
                                Random& random)
{
    Saver saver(db, state, choices, random);
    for (int kind = 0; kind < kinds().size(); ++kind) {
        const Kind& k = kinds()[kind];
        for (int i = prototypeCount(k, options); i > 0; --i) {
            if (k.needs == Needs::Nothing)
                saver.save(kind, k.draw(random, choices));
            else
                saver.saveSettling(kind);
        }
    }
    return saver.out;
}

} // namespace kavri::largebook
