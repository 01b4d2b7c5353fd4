#pragma once

#include <string>

class QObject;

/// Help: HTML pages in the "Help" directory of the program directory, one per window that offers
/// help, and a start page "index.html" that every page links back to. A window asks for help
/// with its topic number (the number of its dialog resource); its Help button and the F1 key open
/// the same page.
enum KVR_HELPTOPIC : unsigned int
{
    KVR_HELPTOPIC_START = 0,
    KVR_HELPTOPIC_MAINWINDOW = 6001,
    KVR_HELPTOPIC_REMINDERNOTICES = 6005,
    KVR_HELPTOPIC_WEBUPDATENOTICES = 6006,
    KVR_HELPTOPIC_PREFERENCES = 6601,
    KVR_HELPTOPIC_CALENDAR = 7001,
    KVR_HELPTOPIC_CALENDAREXPORT = 7002,
    KVR_HELPTOPIC_CLIPBOARD = 7201,
    KVR_HELPTOPIC_FILEGRABBER = 7401,
    KVR_HELPTOPIC_PROGRAMLAUNCHER = 7601,
    KVR_HELPTOPIC_PROGRAMEDIT = 7602,
    KVR_HELPTOPIC_REMINDER = 7801,
    KVR_HELPTOPIC_REMINDEREDIT = 7802,
    KVR_HELPTOPIC_TODOLIST = 8001,
    KVR_HELPTOPIC_UNITCONVERTER = 8201,
    KVR_HELPTOPIC_WEBUPDATE = 8401,
    KVR_HELPTOPIC_WEBUPDATEEDIT = 8402,
};

/// Opens the help page of topic in the desktop's browser, or the start page when the topic has
/// no page. Fails silently: without a GUI, without the help files or without a browser nothing
/// happens.
void KVR_ShowHtmlHelp(unsigned int topic);

/// The file KVR_ShowHtmlHelp opens for topic: the topic's page when it exists, else the start
/// page when it exists, else an empty text.
std::string KVR_GetHtmlHelpPath(unsigned int topic);

/// Makes the F1 key open the help page of topic while window (a widget) or one of its children
/// has the focus.
void KVR_AddHelpKey(QObject* window, unsigned int topic);
