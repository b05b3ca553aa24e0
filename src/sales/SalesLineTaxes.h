#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "sales/SalesLine.h"
#include "sales/SalesLineEngine.h"

#include "core/books/CreditLimit.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/stock/TaxLookups.h"

#include <QDate>
#include <QVector>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>


// The company's switches that price a sales line.
struct SalesTaxSettings {
    QString taxLabel[3];       // names of taxes 1 to 3, empty while a kind is disabled
    bool taxDiscount = false;  // the discount slab kind is enabled
    bool taxVat = false;       // the VAT slab kind is enabled
    bool discAfter = false;    // the discount is given after tax
    bool vatForFree = false;   // VAT is charged on free quantities
    bool salesFree = false;    // free quantities are entered

    // From the program state of the open company.
    static SalesTaxSettings current();
};

// What the window tells about the document being priced.
struct SalesLineContext {
    QDate billDate;
    std::optional<QString> rateTypeCode;  // the selected rate type's code; none when none is selected
};

// The sales window's adapter of the sales line engine (SalesLineEngine, preset
// SalesLineRules::salesWindow): the discount, tax and amount of one line from the
// product's tax slabs valid on the bill date (sales side; of several valid
// periods of one kind the one that starts latest counts). It reads the line's
// facts (from the preload where it read them) and writes the engine's figures
// into the line's cells, which are rewritten in place:
// Tot. Disc, Tot. Tax and Amount, and for medicines the MRP through the refresh.
// A line whose rate is empty or 0, or whose code is empty, is left unchanged.
// Amounts to the company's decimals go through fnFormatNumber (gDecimalPlaces).
class SalesLineTaxes {
public:
    // Refreshes a medicine line's MRP cell before its VAT is taken from it: the
    // MRP of what the line's quantity counts, a pack or (a "SINGLE" packing) one
    // unit. Every line takes the same rule, an invoice drawn from a delivery note
    // too: its quantity counts the packs the note issued.
    using MrpRefresh = std::function<Outcome(SalesLine& line)>;

    SalesLineTaxes(Connection& conn, const SalesTaxSettings& settings, const SalesLineContext& context);

    // Replaces the MRP refresh (by default FillRowMRP on the line).
    void setMrpRefresh(MrpRefresh refresh) { mrpRefresh_ = std::move(refresh); }

    // A medicine: the VAT is contained in the MRP. A failure stops the line where
    // it stood (cells already written keep their texts) and is returned.
    Outcome CalcMedicineProdTaxes(SalesLine& line);
    // A non-medicine item: taxes 1 to 3, VAT, the VAT of the free quantity and
    // cess added on top of the net value. Its breakdown keeps each part at the
    // company's decimals and gives the last one charged what the Tot. Tax cell
    // holds beside the others (the free quantity's VAT among them), so the
    // parts add up to the cell.
    Outcome CalcProdTaxes(SalesLine& line);
    // The procedure the product's category chooses: 1 non-medicine, else medicine.
    Outcome calculate(SalesLine& line, qint16 category);

    // Reads at once what calculating these lines asks of the server: their
    // products' slabs valid on the bill date, categories (GiveCategory) and
    // sales-side VAT bases (GiveVatOn), and their batches (each kind a part
    // of one statement). Lines calculated afterwards ask nothing more of
    // what was read; anything else is read as it comes. Lines whose products
    // and batches an earlier preload read ask nothing again. `alsoRead`
    // (kAlsoReadColumns at most) are scalar columns the statement reads
    // beside, their values given in alsoValues in their order (read alone
    // when nothing else is to be read). `vatSlabsAlso` are products whose VAT
    // slab alone is read in the same statement (preloadedSlabs; nothing else
    // of them: their other slabs are read as they are asked). With `lineSlabs`
    // LineSlabs::VatAlone the lines' products too have their VAT slab alone
    // read beside their categories, VAT bases and batches: all that freeVatOf
    // asks; their other slabs are read as a calculation asks for them.
    // Throws DbException.
    // `part` is a part of the caller's own read in the same statement: its
    // `columns` fill the nine after the part's number (product code, figure,
    // batch code, cf, MRP, PTR, Salesrate, Salesrate2, purrate; a decimal
    // figure goes in the MRP column), `tail` follows them, and each row it
    // gives is handed to `row`. It is read only beside the lines' products:
    // true when it was.
    static constexpr int kAlsoReadColumns = 6;
    struct AlsoPart {
        QString columns;
        QString tail;
        QVariantList params;
        std::function<void(const QVector<QVariant>&)> row;
    };
    enum class LineSlabs { Every, VatAlone };
    bool preload(const QList<SalesLine>& lines, const QList<PartyReadColumn>& alsoRead = {},
                 QVariantList* alsoValues = nullptr, const QStringList& vatSlabsAlso = {},
                 const AlsoPart* part = nullptr, LineSlabs lineSlabs = LineSlabs::Every);
    // The same read in two steps, so that the caller works on while the
    // server answers: its statement sent (sendPreload, which takes a copy of
    // `part`), then its rows taken (takePreload, which keeps what preload
    // keeps, gives `alsoValues` and hands the part's rows over as preload
    // does, and answers as preload answers). A read sent and never taken
    // keeps nothing. Errors as preload's, raised at the take.
    struct SentPreload {
        SentQuery query;
        bool sent = false;       // a statement was sent
        bool alsoOnly = false;   // it reads the columns beside alone
        bool readProducts = false;
        bool vatAlone = false;   // the lines' products read for their VAT slab alone
        int alsoCount = 0;
        QSet<QString> productKeys, pairKeys, slabOnlyKeys;
        std::optional<AlsoPart> part;  // read beside the products
    };
    SentPreload sendPreload(const QList<SalesLine>& lines, const QList<PartyReadColumn>& alsoRead = {},
                            const QStringList& vatSlabsAlso = {}, const AlsoPart* part = nullptr,
                            LineSlabs lineSlabs = LineSlabs::Every);
    bool takePreload(SentPreload& sent, QVariantList* alsoValues = nullptr);
    // GiveCategory's answer for the product, from the preload when it read it.
    qint16 category(const QString& productCode);
    // The VAT of the free quantity a line's Tot. Tax holds beside its other
    // taxes, as calculate works it out (breakdown.freeVat), the line and the
    // figures of the last line calculated (breakdown, intLineCf,
    // typedDiscount) left as they are: a non-medicine line's priced on a copy
    // by its VAT slab alone, the one slab that figure comes from (a VAT step
    // charges it from its rate, the batch and the VAT basis; no other step
    // changes it); none for a medicine, whose VAT of free units is inside its
    // VAT, nor for a line whose batch a preload found is not on file. Throws
    // on a line that fails.
    Money freeVatOf(const SalesLine& line);
    // The slabs valid on the bill date of the products the preloads read (the
    // VAT slab alone of vatSlabsAlso's and of the lines of a LineSlabs::VatAlone preload).
    const DatedSlabs& preloadedSlabs() const { return slabs_; }
    // GiveBatchCf's answer for the batch (0 when it is not found, 1 for an
    // empty cf), from the preload when it read it.
    qint16 batchCf(const QString& productCode, const QString& batchCode);
    // The batch rows a preload read for these (product code, batch code)
    // pairs, as a save's read of its lines' batches gives them: a row for
    // each batch on file, its pcode and batchcode as stored, then cf, MRP,
    // salesrate, salesrate2 and PTR (SalesSave::useLineBatchesRead). None
    // when a pair was read by no preload.
    std::optional<DataTable> batchRowsRead(const QList<std::pair<QString, QString>>& pairs) const;
    // The bill date the slabs are taken on.
    QDate billDate() const { return context_.billDate; }

    // The conversion factor of the last non-medicine line's batch: 1 for a
    // "SINGLE" packing or a batch that is not found.
    qint16 intLineCf = 1;
    // The last medicine line's rate per unit with VAT and cess, to two decimals.
    Money dblTaxedRate;
    // The last non-medicine line kept the typed discount (no discount slab).
    bool typedDiscount = false;
    // What the last line's Tot. Tax and Tot. Disc cells are made of, as the save
    // stores it per line: amounts for the whole line, rates in percent.
    struct Breakdown {
        Money discPer;
        Money tax[3];
        Money taxRate[3];  // the percents taxes 1 to 3 were charged at
        Money vatRate, vatAmount;
        Money cessRate, cessAmount;
        // The VAT of the free quantity a non-medicine line's Tot. Tax holds
        // beside the parts above (a medicine's is inside its VAT): what the
        // foot shows as the VAT for free and the save books with the VAT.
        Money freeVat;
    };
    Breakdown breakdown;

    // The rate of a batch for a rate-type code ("1" Salesrate, "2" Salesrate2,
    // "3" MRP, "4" PTR, any other text a productbatch column of that name): per
    // single unit (divided by cf) for a "SINGLE" packing, to two decimals; 0 when
    // the batch is not found. Throws on a failed query or an unknown column.
    static Money GetRateByType(Connection& conn, const QString& typeCode, const QString& productCode,
                               const QString& batchCode, const QString& packing);

private:
    // The line's figures as the engine takes them, and the company's rules for the sales window.
    static SalesLineEntry entryOf(const SalesLine& line);
    SalesLineRules rules() const;
    // A batch as the preload read it.
    struct Batch {
        QVariant cf;  // as stored
        QVariant mrp, ptr, salesRate, salesRate2, purRate;
        QVariant product, batch;  // the codes as stored
    };
    // GetRateByType from the preload where it read the batch (rate types 1 to 4).
    Money rateByType(const QString& typeCode, const QString& productCode, const QString& batchCode,
                     const QString& packing);
    static QString rateColumn(const QString& typeCode);
    // A stored rate for the line's packing: to two decimals, per single unit
    // (divided by cf) for a "SINGLE" packing. Throws ConversionError on a cf of 0.
    static Money rateForPacking(const QVariant& stored, const QVariant& cf, const QString& packing);
    // CalcProdTaxes, its steps those of every slab of the product or of its VAT slab alone.
    Outcome priceItem(SalesLine& line, bool vatSlabAlone);
    DatedSlabs slabsOf(const QString& productCode);
    // The product's VAT step alone (none without a VAT slab valid on the bill date).
    QList<LineTaxes::SlabRow> vatRowOf(const QString& productCode);
    // The product's category and VAT basis were read by a preload.
    bool basesPreloaded(const QString& key) const {
        return preloadedProducts_.contains(key) || basesRead_.contains(key);
    }
    bool batchFound(const QString& productCode, const QString& batchCode);
    qint16 vatOn(const QString& productCode);
    Money freeQuantityVat(Quantity free, const QString& productCode, const QString& batchCode, Money vatPercent, qint16 lineCf);

    Connection& conn_;
    SalesTaxSettings settings_;
    SalesLineContext context_;
    MrpRefresh mrpRefresh_;
    // Read by preload, by folded code (and "code|batch" for batches); a code or
    // batch there that has no row stands for "none".
    QSet<QString> preloadedProducts_, preloadedBatches_;
    QSet<QString> vatRead_;  // products whose VAT slab alone was read (vatSlabsAlso, LineSlabs::VatAlone)
    // The products of a LineSlabs::VatAlone preload: their category, VAT basis and batches read.
    QSet<QString> basesRead_;
    // Of those, the products of category 1 none of whose lines' batches was
    // found: whether they have a batch at all is asked as it comes (GiveCategory).
    QSet<QString> categoryAsked_;
    DatedSlabs slabs_;
    QHash<QString, qint16> categories_, vatOn_;
    QHash<QString, Batch> batches_;
};
