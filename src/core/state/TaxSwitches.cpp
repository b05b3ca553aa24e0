#include "core/state/TaxSwitches.h"

#include "core/state/ProgramState.h"

TaxSwitches TaxSwitches::current() {
    TaxSwitches s;
    s.taxName[0] = gTaxLabel1;
    s.taxName[1] = gTaxLabel2;
    s.taxName[2] = gTaxInfo.Tax3Label;
    s.taxApplicable = gTaxApplicable;
    s.vatEnabled = gTaxInfo.VatSlabs;
    s.discountEnabled = gVatEnabled;
    s.cessSwitch = gBlnCess;
    s.manufacturerSwitch = gBlnManufacturer;
    s.discountAfter = gBlnDiscAfter;
    s.vatForFree = gBlnVatForFree;
    s.salesFree = gSalesFree;
    s.decimals = gDecimalPlaces;
    return s;
}
