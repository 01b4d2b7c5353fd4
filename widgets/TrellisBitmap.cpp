/*
 * Reads an image file into a pixmap, and keeps the previous picture when the read fails.
 */
#include "TrellisBitmap.h"

bool CTrellisBitmap::LoadFromFile(const std::string& path)
{
    QPixmap pixmap;
    if (!pixmap.load(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()))))
        return false;
    m_pixmap = pixmap;
    return true;
}
