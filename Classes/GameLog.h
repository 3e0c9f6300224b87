// The offline game's one logging entry point, kept apart so that it can be
// pointed at the process-wide logger in one place.
#ifndef CLASSES_GAMELOG_H_
#define CLASSES_GAMELOG_H_

// Writes one line "<tag>: <text>" to standard error when |level| is one of
// the bits of the log mask, which starts at 1 (errors only). Main thread.
void GameLog(int level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Sets the mask of levels that are written; returns the previous mask.
int SetGameLogMask(int mask);

#endif  // CLASSES_GAMELOG_H_
