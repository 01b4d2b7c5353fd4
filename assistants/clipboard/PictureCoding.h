#pragma once

#include <QByteArray>
#include <QImage>

/// Pictures another program offered, decoded and encoded again by Qt.

/// The picture data holds, in any format Qt reads; a null picture when Qt cannot read it. Pixels
/// the data does not give (the rows of a bitmap cut short, those a compressed bitmap skips) are
/// black, or a palette picture's first colour.
QImage ReadPicture(const QByteArray& data);

/// The picture data holds, encoded in format ("PNG", "BMP"); empty when Qt cannot read it or
/// cannot write it so.
QByteArray EncodePicture(const QByteArray& data, const char* format);
