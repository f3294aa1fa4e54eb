#pragma once

// The crash test's way in: with TRESSLY_KILL_AT_SAVE_CALL=N in the environment the program
// kills itself with SIGKILL just before the N-th system call a settings save makes (counting
// from 1 over the whole run), as a power cut or the system's task killer would stop it there.
// Without the variable nothing changes.
void installSaveKillHook();
