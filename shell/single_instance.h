// The single-instance rule: one named mutex per user decides which start becomes the running instance.
#ifndef PICTROVE_SINGLE_INSTANCE_H
#define PICTROVE_SINGLE_INSTANCE_H

// The first thing a start does. True when this process is now the one instance, holding the
// mutex for its whole life. False when another instance holds it: its main window has been
// shown (once it appeared within a few seconds) and this process is to end without a trace.
// A name held by another program (an object of another kind, or a mutex held with no Pictrove
// window) is passed over for the next one.
bool BecomeTheInstance();

// Says, once the main window is up, that another program held the name the rule uses (the
// instance then runs under another name, or, when every name was taken, without the rule).
void WarnIfInstanceNameTaken();

// Lets the next start become the instance at once; after the settings have been saved.
void LeaveTheInstance();

#endif
