#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

/// The pictures of the suite, by the bitmap number each window asks for. Every number maps to one
/// icon of the widget library's own set (drawn as vector images, so small and large window icons
/// share a picture); unknown numbers give a null icon.
enum TRELLIS_BITMAP : int
{
    TRELLIS_BITMAP_TOOLTIP = 3003,
    TRELLIS_BITMAP_PROMPT_OK = 3101,
    TRELLIS_BITMAP_PROMPT_CANCEL = 3102,
    TRELLIS_BITMAP_PUSHPIN_PINNED = 3104,
    TRELLIS_BITMAP_PUSHPIN_RELEASED = 3105,
    TRELLIS_BITMAP_CLOSE = 6051,
    TRELLIS_BITMAP_DISCARD_NOTICE = 6052,
    TRELLIS_BITMAP_ADD = 6053,
    TRELLIS_BITMAP_EDIT = 6054,
    TRELLIS_BITMAP_REEXECUTE = 6055,
    TRELLIS_BITMAP_OPEN_URL = 6056,
    TRELLIS_BITMAP_PREFERENCES = 6058,
    TRELLIS_BITMAP_HELP = 6059,
    TRELLIS_BITMAP_CALENDAR = 6075,
    TRELLIS_BITMAP_CLIPBOARD = 6076,
    TRELLIS_BITMAP_FILEGRABBER = 6077,
    TRELLIS_BITMAP_PROGRAMLAUNCHER = 6078,
    TRELLIS_BITMAP_REMINDER = 6079,
    TRELLIS_BITMAP_TODOLIST = 6080,
    TRELLIS_BITMAP_UNITCONVERTER = 6081,
    TRELLIS_BITMAP_WEBUPDATE = 6082,
    TRELLIS_BITMAP_KELVORA_SMALL = 6083,
    TRELLIS_BITMAP_KELVORA_LARGE = 6084,
    TRELLIS_BITMAP_REMINDER_NOTICES_SMALL = 6085,
    TRELLIS_BITMAP_REMINDER_NOTICES_LARGE = 6086,
    TRELLIS_BITMAP_WEBUPDATE_NOTICES_SMALL = 6087,
    TRELLIS_BITMAP_WEBUPDATE_NOTICES_LARGE = 6088,
    TRELLIS_BITMAP_SHOW_CHANGES = 6089,
    TRELLIS_BITMAP_SNOOZE = 6090,
    TRELLIS_BITMAP_COPYHOLT_LARGE = 7251,
    TRELLIS_BITMAP_COPYHOLT_SMALL = 7252,
    TRELLIS_BITMAP_COPYHOLT_HELP = 7253,
    TRELLIS_BITMAP_COPYHOLT_COPY = 7254,
    TRELLIS_BITMAP_COPYHOLT_FREE = 7255,
    TRELLIS_BITMAP_COPYHOLT_DROPZONE = 7256,
    TRELLIS_BITMAP_COPYHOLT_SAVE = 7257,
    TRELLIS_BITMAP_ACCEPT = 6510,
    TRELLIS_BITMAP_TRAY_EXAMPLE = 6511,
    TRELLIS_BITMAP_CANCEL_EXIT = 6512,
    TRELLIS_BITMAP_MOVE_DOWN = 8051,
    TRELLIS_BITMAP_MOVE_UP = 8052,
    TRELLIS_BITMAP_DELETE = 8053,
};

/// The icon for a bitmap number, rendered for every common size.
QIcon Trellis_LoadIcon(int bitmap);

/// The resource path of the picture a bitmap number maps to; empty for an unknown number.
std::string Trellis_IconResourcePath(int bitmap);

/// A picture supplied by the user (a category picture) with every magenta (0xFF00FF) pixel made
/// transparent, the suite's rule for bitmaps that carry no transparency of their own.
QPixmap Trellis_MakeMagentaTransparent(const QImage& image);
