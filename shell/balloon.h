// The tray icon's balloon: the notice after actions, and the folder that a click on it opens.
#ifndef PICTROVE_BALLOON_H
#define PICTROVE_BALLOON_H

// Shows the notice of a run of actions in a balloon from the tray icon, and keeps the file it
// names ("" for none) for a click on it; nothing when the text is empty.
void ShowActionNotice(const char* text, const char* file);

// Takes a balloon that may still be on view away, so that a new capture does not take it in.
// True when there was one to take away (the screen beneath then needs a moment to repaint).
bool HideActionNotice();

// The icon's callback for its balloon (NIN_BALLOONUSERCLICK and the like): a click on a balloon
// that names a file opens the file's folder with the file selected. False for other messages.
bool OnBalloonNotification(unsigned mouseMessage);

#endif
