/* The stream a rewritten static archive writes its warnings to, in place of the C library's
 * `stderr`, which PIE code would read through a copy relocation a shared library cannot have. */
#include <stdio.h>

__attribute__((visibility("hidden"))) FILE* tressly_archive_stderr;

__attribute__((constructor)) static void tressly_archive_stderr_init(void) { tressly_archive_stderr = stderr; }
