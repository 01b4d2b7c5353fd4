#pragma once

#include <string>

/// Help: HTML pages in the "Help" directory of the data root, one per window that offers help,
/// and a start page "index.html". A window asks for help with its topic number (the number of the
/// dialog resource, for example 6001 for the main window).

/// Opens the help page of topic in the desktop's browser, or the start page when the topic has
/// no page. Fails silently: without a GUI, without the help files or without a browser nothing
/// happens.
void KVR_ShowHtmlHelp(unsigned int topic);

/// The file KVR_ShowHtmlHelp opens for topic: the topic's page when it exists, else the start
/// page when it exists, else an empty text.
std::string KVR_GetHtmlHelpPath(unsigned int topic);
