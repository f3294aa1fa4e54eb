/* Counts the real GL draw calls of each frame that is read back: loaded with LD_PRELOAD into
 * the headless runner, it appends one line per glReadPixels to $TRESSLY_GL_COUNT_OUT, the
 * glDrawElements and glDrawArrays calls since the frame's glClear. */
#define _GNU_SOURCE
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned long draws;

static void* next(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        fprintf(stderr, "gl_count: no %s below the shim\n", name);
        abort();
    }
    return found;
}

void glClear(GLbitfield mask)
{
    static void (*real)(GLbitfield);
    if (!real) *(void**)(&real) = next("glClear"); /* POSIX: dlsym gives functions this way */
    draws = 0;
    real(mask);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static void (*real)(GLenum, GLsizei, GLenum, const void*);
    if (!real) *(void**)(&real) = next("glDrawElements"); /* POSIX: dlsym gives functions this way */
    ++draws;
    real(mode, count, type, indices);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static void (*real)(GLenum, GLint, GLsizei);
    if (!real) *(void**)(&real) = next("glDrawArrays"); /* POSIX: dlsym gives functions this way */
    ++draws;
    real(mode, first, count);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
{
    static void (*real)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    if (!real) *(void**)(&real) = next("glReadPixels"); /* POSIX: dlsym gives functions this way */
    const char* path = getenv("TRESSLY_GL_COUNT_OUT");
    if (path) {
        FILE* out = fopen(path, "a");
        if (out) {
            fprintf(out, "%lu\n", draws);
            fclose(out);
        }
    }
    real(x, y, width, height, format, type, pixels);
}
