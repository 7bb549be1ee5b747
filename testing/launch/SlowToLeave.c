/* Preloaded into the processes that a test starts, it keeps the process of one program from leaving for a while after
 * the program has ended: as the destructors of the libraries that Wine loads can on a busy machine. Only the process
 * whose first argument ends with SLOW_TO_LEAVE_PROGRAM waits, SLOW_TO_LEAVE_MILLISECONDS. */

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int IsTheProgram(const char* program)
{
    char first[4096] = {0};
    const int file = open("/proc/self/cmdline", O_RDONLY);
    if (file < 0)
        return 0;
    const ssize_t length = read(file, first, sizeof(first) - 1);
    close(file);
    if (length <= 0)
        return 0;
    const size_t firstLength = strlen(first), programLength = strlen(program);
    return firstLength >= programLength && strcmp(first + firstLength - programLength, program) == 0;
}

__attribute__((destructor)) static void LeaveSlowly(void)
{
    const char* program = getenv("SLOW_TO_LEAVE_PROGRAM");
    const char* milliseconds = getenv("SLOW_TO_LEAVE_MILLISECONDS");
    if (program && milliseconds && IsTheProgram(program))
        usleep((useconds_t)atoi(milliseconds) * 1000);
}
