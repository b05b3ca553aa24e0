#include "libs/lookup/ProductLibrary.h"

#include "core/hooks/LookupList.h"
#include "libs/lookup/ClsAccount.h"
#include "libs/lookup/ClsProduct.h"

void registerProductLibrary() {
    registerLookupLists([] { return new ClsProduct; }, [] { return new ClsAccount; });
}
