#pragma once
// X protocol errors that must not end the program.

namespace platform {

// From now on a BadWindow error on a SendEvent request is passed over; every other X
// error goes on to the handler that was there before (Xlib's own prints it and ends
// the process). SDL keeps the handler it finds when its video starts and puts it
// back when its video ends, so this is called before SDL's video first starts; a
// second call changes nothing.
//
// SDL wakes its own event wait with a message sent to its window over a second X
// connection. The server may handle that message after the window was destroyed over
// the first, and the error then reaches Xlib's handler as SDL closes that connection:
// a clean Exit ended with status 1 and an "X Error" on a busy machine. An event for
// a window that is gone has no one left to reach, so nothing is lost by passing over.
void PassOverEventsSentToGoneWindows();

}  // namespace platform
