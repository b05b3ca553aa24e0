#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <random>

// Ordinary documents with uneven figures, drawn from one seeded source: rates
// and MRPs with paise, VAT rates that do not divide evenly, discounts, free
// goods. Each voucher kind's test makes its documents from one of these and
// puts each through the path its window's Save button runs.
//
// The seed is CORVENA_DOCUMENTS_SEED when set (the documents alone, for a
// long run by hand), else CORVENA_TEST_SEED (so `CORVENA_TEST_SEED=N bash
// scripts/test.sh` replays a run's documents as well as its order), else the
// shuffle's seed of the test program, else drawn afresh; it is printed as the
// source is made. How many documents a kind's run makes is its own figure
// (the one CI runs), or CORVENA_DOCUMENTS when set (`documents`). A document
// is written down as it is made (`note`), so a failing check prints it whole
// (`document`).
//
// Besides the ordinary ones, the drivers draw the documents a user leaves
// unfinished, each saved through its window's Save button: a row the save
// declines (the window marks it and asks "The row[s] N can't be saved", and
// Yes keeps the others), an empty row between two rows, an add/less row with
// an amount and no account, and a grand total rounded up or down. What is
// stored and posted then counts the kept rows alone (`Unfinished`).
//
// Every voucher kind is also put through its window by a seeded run of ordinary documents with uneven
// figures (`tests/support/UnevenDocuments.h`: paise, uneven MRPs, VAT of 4, 5, 12.5 and 14.5 %, discounts;
// the seed printed and replayed by `CORVENA_TEST_SEED`, a failing document printed whole): a hundred each,
// typed into the window's editors and saved by its Save button, each checked as saved, balancing, moving
// its stock once, storing the figures it showed and showing them again when recalled. The purchase
// window's kinds run in `tests/purchase/UnevenPurchaseDocumentsTest.cpp`, the stock vouchers' in
// `tests/stock/UnevenStockVouchersTest.cpp` (one driver, a table of kinds); a window under such a run is
// kept from painting (`setUpdatesEnabled(false)`), which a hundred documents would otherwise spend their
// time on. The sales side's kinds run in `tests/sales/UnevenSalesDocumentsTest.cpp` (products made for
// each, VAT inside the MRP or on top, free goods, loose units, add/less rows, round-off, discount after
// tax, the MRP rate type, a second depot; the three kinds of the sales window over one table) and the
// older forms' in `tests/sales/OlderUnevenDocumentsTest.cpp`.
class UnevenDocuments {
public:
    // `kind` names the voucher kind in the printed seed line.
    explicit UnevenDocuments(const QString& kind);

    unsigned seed() const { return seed_; }

    // The documents a kind's run makes: CORVENA_DOCUMENTS (a whole number
    // above 0) when set, else `standard`.
    static int documents(int standard);

    // A whole number from `lo` to `hi`, both included.
    int between(int lo, int hi);
    // True `percent` times in a hundred.
    bool chance(int percent);
    // An amount from `lo` to `hi` with paise: two decimals, most of them
    // not a whole rupee. Bounds the wrong way round are a slip of the
    // driver: the test fails naming them (and the draw takes them in order).
    Money paise(const Money& lo, const Money& hi);
    // An amount of at least `lo` and at most `cap`, where a small document
    // caps it (a discount within a part of its net): from `lo`, or from one
    // paisa when the cap is below `lo`, up to the cap. A cap below one paisa
    // gives 0.00.
    Money upTo(const Money& lo, const Money& cap);
    // An MRP as shops see them: some whole (99.00, 120.00), some with fifty
    // paise (1234.50), the rest with any paise; always from `lo` to `hi`.
    Money mrp(const Money& lo, const Money& hi);

    // What a document leaves unfinished, drawn at once (each `percent` times in
    // a hundred): a declined row, an empty row between two rows, an add/less
    // row without an account. A driver types them where its window has them.
    struct Unfinished {
        bool declinedRow = false;
        bool emptyRowBetween = false;
        bool adjustmentWithoutAccount = false;
    };
    Unfinished unfinished(int percent);
    // An amount that makes a rounded grand total round up (`up`) or down:
    // `total` plus it (less it, `takenOff`: a discount) ends in paise of
    // .01-.49 (down) or .50-.99 (up); from `lo` to a rupee above it.
    Money roundingTo(const Money& total, bool up, const Money& lo, bool takenOff = false);
    // A VAT rate of the slabs shops keep: 4, 5, 12.5 or 14.5 %.
    Money vatRate();
    // A discount percentage, 0 to 12.5, often uneven (2.5, 7.75), sometimes none.
    Money discountPercent();

    template <class T>
    const T& pick(const QList<T>& from) {
        return from.at(between(0, int(from.size()) - 1));
    }

    // The document in hand: `start` begins the next one, `note` adds a line
    // of what it holds, `document` gives them all (with the seed and the
    // document's number) for a failing check's message.
    void start(int number);
    void note(const QString& line);
    QString document() const;

private:
    QString kind_;
    unsigned seed_ = 0;
    std::mt19937 engine_;
    int number_ = 0;
    QStringList lines_;
};
