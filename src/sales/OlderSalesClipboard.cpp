#include "sales/OlderSalesClipboard.h"

const VoucherClipboard::FieldMap& olderSalesClipboardMap() {
    using VoucherClipboard::Field;
    using VoucherClipboard::Table;
    static const VoucherClipboard::FieldMap map = [] {
        VoucherClipboard::FieldMap m;
        for (const char* c : {"Code", "TransType", "VNo", "LedCodeDr", "LedCodeCr"}) m << Field{Table::Header, c};
        for (const char* c : {"TransDate", "RegNo", "RegYear", "DoctCode", "Amt", "CashDiscPer", "CashDisc", "Remarks",
                              "employeecode", "patient", "depot", "DueDays", "AreaCode", "RetVno", "RetAmt"})
            m << Field{Table::Header, c, true, true};
        for (const char* c : {"Code", "CF", "tax", "ast", "Salesrate", "expirydate"}) m << Field{Table::Details, c};
        for (const char* c : {"SlNo", "PCode", "pname", "manufacturer", "Qty", "FreeQty", "BatchCode", "RateID", "Rate",
                              "Discper", "Discamt", "Packing"})
            m << Field{Table::Details, c, true, true};
        for (const char* c : {"SlNo", "VDate", "VType", "VNo", "Particulars", "Narration"}) m << Field{Table::Ledger, c};
        for (const char* c : {"LedCode", "DbAmt", "CrAmt", "blnAdjust"}) m << Field{Table::Ledger, c, true, true};
        return m;
    }();
    return map;
}
