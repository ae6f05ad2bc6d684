/* Preloaded into every i386 program that qemu-user's i386 emulation runs on
 * machines whose kernel runs no 32-bit code (see qemu-i386 beside this file). qemu-user 7.2 takes
 * MAP_FIXED_NOREPLACE for a mere hint and places the mapping elsewhere, so
 * Wine's address-space reservation, which relies on the flag, falls back to
 * trying the upper 2 GB in 64 KiB pieces: minutes per process start. The flag
 * is honoured here against the guest's own map (qemu shows the guest's
 * mappings in /proc/self/maps).
 *
 * Built with clang for i386 without libc headers (none for i386 are
 * installed); libc's functions are found when the library is loaded. */

typedef unsigned int u32;

#define MAP_FIXED 0x10
#define MAP_FIXED_NOREPLACE 0x100000
#define EEXIST 17
#define RTLD_NEXT ((void *)-1)

extern int *__errno_location(void);
extern void *dlsym(void *, const char *);
extern int open(const char *, int, ...);
extern int read(int, void *, u32);
extern int close(int);
extern int unsetenv(const char *);

typedef void *(*Mmap64)(void *, u32, int, int, int, long long);

/* The variable that loaded this library would reach the 64-bit programs this
 * process starts, whose loader refuses a 32-bit library aloud; qemu gives it
 * to every 32-bit one anew. */
__attribute__((constructor)) static void forget_preload(void) { unsetenv("LD_PRELOAD"); }

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/* 1 when [lo, hi) meets a mapping, 0 when it meets none, -1 when the map
 * cannot be read whole. */
static int meets_mapping(unsigned long long lo, unsigned long long hi) {
    static char map[1 << 17];
    const int fd = open("/proc/self/maps", 0);
    if (fd < 0) return -1;
    int size = 0;
    int got;
    while (size < (int)sizeof map - 1 && (got = read(fd, map + size, sizeof map - 1 - size)) > 0)
        size += got;
    close(fd);
    if (size >= (int)sizeof map - 1) return -1;
    map[size] = 0;
    for (const char *p = map; *p;) {
        unsigned long long start = 0, end = 0;
        int d;
        while ((d = hex_digit(*p)) >= 0) start = start * 16 + d, p++;
        if (*p == '-') p++;
        while ((d = hex_digit(*p)) >= 0) end = end * 16 + d, p++;
        if (start < hi && lo < end) return 1;
        while (*p && *p != '\n') p++;
        if (*p) p++;
    }
    return 0;
}

static void *map_noreplace(void *addr, u32 len, int prot, int flags, int fd, long long off) {
    static Mmap64 real;
    if (!real) real = (Mmap64)dlsym(RTLD_NEXT, "mmap64");
    if (flags & MAP_FIXED_NOREPLACE) {
        const unsigned long long lo = (unsigned long)addr;
        switch (meets_mapping(lo, lo + len)) {
        case 1: *__errno_location() = EEXIST; return (void *)-1;
        case 0: flags = (flags & ~MAP_FIXED_NOREPLACE) | MAP_FIXED; break;
        default: break;  /* unknown: qemu's own answer */
        }
    }
    return real(addr, len, prot, flags, fd, off);
}

void *mmap64(void *addr, u32 len, int prot, int flags, int fd, long long off) {
    return map_noreplace(addr, len, prot, flags, fd, off);
}

void *mmap(void *addr, u32 len, int prot, int flags, int fd, long off) {
    return map_noreplace(addr, len, prot, flags, fd, off);
}
