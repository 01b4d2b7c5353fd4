#pragma once

#include <QPixmap>
#include <string>

/// A picture loaded from a file (BMP, PNG and the other formats Qt reads), with its size.
class CTrellisBitmap
{
public:
    /// Loads the file, replacing the picture held; false when it cannot be read as a picture.
    bool LoadFromFile(const std::string& path);
    int GetWidth() const { return m_pixmap.width(); }
    int GetHeight() const { return m_pixmap.height(); }
    const QPixmap& GetPixmap() const { return m_pixmap; }

private:
    QPixmap m_pixmap;
};
