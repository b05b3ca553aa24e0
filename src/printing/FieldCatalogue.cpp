#include "printing/FieldCatalogue.h"

#include "core/state/ProgramState.h"

#include <initializer_list>

CatalogueSettings CatalogueSettings::fromProgramState() {
    CatalogueSettings s;
    s.taxApplicable = gTaxApplicable;
    s.cess = gBlnCess;
    s.distributor = gCompDistributor;
    // A tax the company has not named is called by its place, as the tax
    // table names it at the start: every tax field names its tax.
    const auto named = [](const QString& name, const char* place) {
        return name.trimmed().isEmpty() ? QString::fromLatin1(place) : name;
    };
    s.tax1 = named(gTaxLabel1, "Tax1");
    s.tax2 = named(gTaxLabel2, "Tax2");
    s.tax3 = named(gTaxInfo.Tax3Label, "Tax3");
    return s;
}

FieldCatalogue::FieldCatalogue()
    : strHFields(46), strDFields(45), strFFields(21), strAFields(20), strGFields(24), strPFields(20) {}

const QStringList& FieldCatalogue::band(int b) const {
    switch (b) {
        case layout::Header: return strHFields;
        case layout::Detail: return strDFields;
        case layout::Footer: return strFFields;
        case layout::Adjust: return strAFields;
        case layout::Grand: return strGFields;
        default: return strPFields;
    }
}

int FieldCatalogue::position(int b, const QString& field) const {
    const QStringList& list = band(b);
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isEmpty() && list.at(i).compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// Writes captions from a position on; a null entry leaves its position alone.
void put(QStringList& list, int from, std::initializer_list<QString> captions) {
    int i = from;
    for (const QString& c : captions) {
        if (!c.isNull()) list[i] = c;
        ++i;
    }
}

QString L(const char* s) { return QString::fromLatin1(s); }

}  // namespace

void FieldCatalogue::sbFillFieldCatalogue(int slot, const CatalogueSettings& s) {
    put(strHFields, 0,
        {L("Company Name"), L("Company Address"), L("City"), L("Pincode"), L("Pharmacy Lic.No"), L("Drug Lic.No 1"),
         L("Drug Lic.No 2"), L("Tax1 No:"), L("Tax2 No:"), L("Tax3 No:"), L("VATNO"), L("Tel No"), L("Mobile"),
         L("Email")});
    if (slot < 1 || slot > 22) return;

    const bool sales = slot <= 3, purchase = slot >= 4 && slot <= 6, pos = slot == 22;
    auto taxed = [&](const QString& c) { return s.taxApplicable ? c : QString(); };
    auto cessed = [&](const char* c) { return s.cess ? L(c) : QString(); };
    const QString ptsPtr = s.distributor ? L("PTS") : L("PTR");
    const QString t1 = s.tax1, t2 = s.tax2, t3 = s.tax3;

    if (sales || purchase || pos) {
        put(strHFields, 14, {L("Voucher No"), L("Date"), L("Depot"), L("Cash/Party Acc")});
        if (sales) put(strHFields, 18, {L("Patient Name"), L("Doctor Name"), L("Salesman"), L("Reg No"), L("Remarks")});
        if (purchase) put(strHFields, 22, {L("Remarks")});
        if (pos) put(strHFields, 19, {L("Doctor Name"), L("Salesman")});
        put(strHFields, 23,
            {L("Customer Tax1 No:"), L("Customer Tax2 No:"), purchase ? L("Customer VAT NO:") : L("Customer VAT No:"),
             L("Customer DLNO:1"), L("Customer DLNO:2"), L("Customer Address"), L("Customer Phone"),
             L("Customer Mobile"), L("Cash/Credit")});
        if (purchase)
            put(strHFields, 32, {L("Time"), L("User"), L("DueDays"), L("DistName")});
        else
            put(strHFields, 32, {L("Area Name"), L("Time"), L("User"), L("DueDays")});
        if (slot == 1 || pos) strHFields[36] = L("DC No.");

        put(strDFields, 0,
            {L("Sl No"), L("Code"), L("Product"), L("Manufacturer"), L("Manfcode"), L("Batch"), L("Expiry"),
             purchase ? L("Packing") : L("Pack"), L("Qty"), purchase ? L("PurRate") : L("Rate"),
             purchase ? L("SalesRate") : L("Gross Amount"), L("Disc %"), L("Disc Amt"), L("Amount"), L("MRP")});
        if (purchase) {
            put(strDFields, 15,
                {ptsPtr, L("Free"), taxed(t1 + L("%")), taxed(t2 + L("%")), taxed(t3 + L("%")), taxed(L("VAT%")),
                 taxed(t1 + L("Amt")), taxed(t2 + L("Amt")), taxed(t3 + L("Amt")), L("Net Rate"), cessed("CESS%"),
                 cessed("CESS Amt")});
        } else {
            put(strDFields, 15,
                {L("Sales Rate1"), L("Sales Rate2"), pos ? QString() : ptsPtr, L("Net Rate"), taxed(t1 + L("%")),
                 taxed(t2 + L("%")), taxed(t3 + L("%")), taxed(L("VAT%")), taxed(t1 + L("Amt")), taxed(t2 + L("Amt")),
                 taxed(t3 + L("Amt")), taxed(L("VAT Amt")), cessed("CESS%"), cessed("CESS Amt")});
            if (sales) strDFields[29] = L("Free");
        }

        put(strFFields, 0,
            {L("Total Amount"), L("Cash Disc"), L("Taxable Amount"), L("Non Taxable Amount"),
             taxed(L("Tot") + t1 + L("Amt")), taxed(L("Tot") + t2 + L("Amt")), taxed(L("Tot") + t3 + L("Amt")),
             taxed(L("TotVAT Amt"))});
        if (slot == 2 || slot == 3)
            put(strFFields, 8, {L("Remarks"), L("Currency"), L("Conv. Rate"), L("Conv. Total"), L("VAT")});
        else
            put(strFFields, 8, {L("Total Tax"), L("Total Discount"), L("Net Amount"), L("Round Off"), L("Remarks")});
        if (slot == 1 || purchase) put(strFFields, 13, {L("Currency"), L("Conv. Rate"), L("Conv. Total")});
        put(strFFields, 16, {cessed("TotCESS Amt")});

        if (!pos) put(strAFields, 0, {L("SlNo"), L("Add/ Less"), L("Account"), L("Amount")});
        put(strGFields, 0, {L("Grand Total"), L("GT in Words")});
        if (!purchase) put(strGFields, 2, {L("Time"), L("Date"), L("Logged User")});
        if (slot == 1 || pos)
            put(strPFields, 0,
                {L("Mode Of Payment"), L("CreditCard/Cheque No"), L("Type"), L("Bank/Cash"), L("Cheque/Exp.Date"),
                 pos ? QString() : L("Authentication/Comment"), L("Amount")});
        return;
    }

    if (slot == 7 || slot == 8) {
        put(strHFields, 14,
            {L("Voucher No"), L("Date"), L("Depot"), L("Reference"), L("Party Account"), L("Remarks"), L("Time")});
        put(strDFields, 0,
            {L("Sl No"), L("Code"), L("Product"), L("Manufacturer"), L("Manfcode"), L("Batch"), L("Expiry"), L("Qty"),
             L("Rate"), L("Amount"), L("CF")});
        put(strFFields, 0,
            {L("Total Amount"), L("Discount"), L("Grand Total"), L("GT in Words"), L("Currency"), L("Conv. Rate"),
             L("Conv. Total")});
    } else if (slot >= 9 && slot <= 12) {
        const bool bank = slot <= 10;
        put(strHFields, 14,
            {L("Voucher No"), L("Date"), bank ? L("Bank Account") : L("Cash Account"),
             bank ? L("Comments") : L("Comment"), L("Time")});
        put(strDFields, 0,
            {L("Sl No"), L("Account"), L("Amount"), L("Towards V Type"), L("VNo"), L("Narration"), L("Remarks")});
        if (bank) put(strDFields, 7, {L("Chq No"), L("Chq Date")});
    } else if (slot == 13) {
        put(strHFields, 14, {L("Journal No"), L("Date"), L("Remarks"), L("Time")});
        put(strDFields, 0, {L("SlNo"), L("Account"), L("Debit"), L("Credit"), L("Comment")});
    } else if (slot == 14 || slot == 15) {
        put(strHFields, 14, {L("Voucher No"), L("Date"), L("Party Account"), L("Remarks"), L("Time")});
        put(strDFields, 0, {L("Sl No"), L("Account"), L("Amount"), L("Comment")});
    } else {
        put(strHFields, 14, {L("Voucher No"), L("Date"), L("Depot"), L("Remarks"), L("Time")});
        put(strDFields, 0, {L("Sl No"), L("Code"), L("Product")});
        put(strDFields, 5, {L("Batch"), L("Expiry"), L("Qty"), L("Rate"), L("Amount")});
        put(strFFields, 0, {L("Total Amount"), L("GT in Words")});
    }
    if (slot >= 9 && slot <= 15) put(strFFields, 0, {L("Currency"), L("Conv. Rate"), L("Conv. Total")});
}
