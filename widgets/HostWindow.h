#pragma once

class QObject;

/// The host window: the main window of the program, which receives the suite's requests
/// ("Kelvora_UpdateGUI", the event requests, "Kelvora_UnloadDLL"). The host sets it when its main
/// window exists and clears it before the window goes; a module that was not handed the window
/// (the core's operations, an edit dialog opened by the calendar) reaches it here. Null while there
/// is no host window (in a test without one, say), and posting to null does nothing.
///
/// Reading is safe from any thread; the window itself is used on the user-interface thread only,
/// except for posting to it.
void Trellis_SetHostWindow(QObject* hostWindow);
QObject* Trellis_GetHostWindow();

/// Posts the named registered message (0, 0) to the host window; false when there is none. A
/// module calls it with "Kelvora_UpdateGUI" after it changed events.
bool Trellis_PostToHostWindow(const char* messageName);
