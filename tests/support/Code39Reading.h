#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <zbar.h>

// The texts of the Code 39 symbols zbar finds in a picture, one for each
// symbol, in the order zbar finds them. A test program that reads its prints'
// bar codes back links zbar (PkgConfig::ZBAR).
inline QStringList readCode39(const QImage& picture) {
    using namespace zbar;  // zbar.h's C interface, in its namespace under C++
    // No picture (a page that was never drawn) holds no symbol; zbar is not handed an empty image.
    if (picture.isNull()) return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray data;
    for (int y = 0; y < grey.height(); ++y) data.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image, data.constData(), unsigned(data.size()), nullptr);
    zbar_scan_image(scanner, image);
    QStringList found;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
        if (zbar_symbol_get_type(s) == ZBAR_CODE39) found << QString::fromLatin1(zbar_symbol_get_data(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}
