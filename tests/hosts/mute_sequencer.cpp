// Preloaded into a host that will not start without an ALSA sequencer, on a machine that has none: opening
// /dev/snd/seq gives a descriptor that never becomes readable, the sequencer's questions get the answers of
// one that has no other clients, and whatever the host sends is dropped. So the host runs, and no MIDI
// reaches it.

#include <dlfcn.h>
#include <fcntl.h>
#include <sound/asequencer.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

constexpr char kSequencerDevice[] = "/dev/snd/seq";
constexpr int kClient = 128;  // the first number that the sequencer gives to a program

// Which descriptors stand for the sequencer: the host may open it more than once.
std::array<std::atomic<bool>, 4096> g_sequencers{};

bool IsSequencer(int descriptor) {
    return descriptor >= 0 && static_cast<size_t>(descriptor) < g_sequencers.size() &&
           g_sequencers[descriptor];
}

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

int OpenSequencer() {
    const int descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (descriptor >= 0 && static_cast<size_t>(descriptor) >= g_sequencers.size()) {
        close(descriptor);
        errno = EMFILE;
        return -1;
    }
    if (descriptor >= 0) {
        g_sequencers[descriptor] = true;
    }
    return descriptor;
}

// Whether the request asks for a mode, which means the open call has a third argument.
bool HasMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t TakeMode(int flags, va_list arguments) {
    return HasMode(flags) ? va_arg(arguments, mode_t) : 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    if (std::strcmp(path, kSequencerDevice) == 0) {
        return OpenSequencer();
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = TakeMode(flags, arguments);
    va_end(arguments);
    static const auto next = Next<int(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    if (std::strcmp(path, kSequencerDevice) == 0) {
        return OpenSequencer();
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = TakeMode(flags, arguments);
    va_end(arguments);
    static const auto next = Next<int(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

// What a fortified open without a mode calls.
__attribute__((visibility("default"))) int __open_2(const char* path, int flags) {
    return open(path, flags);
}

__attribute__((visibility("default"))) int __open64_2(const char* path, int flags) {
    return open64(path, flags);
}

__attribute__((visibility("default"))) int ioctl(int descriptor, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    if (!IsSequencer(descriptor)) {
        static const auto next = Next<int(int, unsigned long, ...)>("ioctl");
        return next(descriptor, request, argument);
    }
    switch (request) {
        case SNDRV_SEQ_IOCTL_PVERSION: *static_cast<int*>(argument) = SNDRV_SEQ_VERSION; return 0;
        case SNDRV_SEQ_IOCTL_CLIENT_ID: *static_cast<int*>(argument) = kClient; return 0;
        // There is no other client, port or subscription to find.
        case SNDRV_SEQ_IOCTL_QUERY_NEXT_CLIENT:
        case SNDRV_SEQ_IOCTL_QUERY_NEXT_PORT:
        case SNDRV_SEQ_IOCTL_QUERY_SUBS: errno = ENOENT; return -1;
        // Everything else is agreed to, and what the host filled in comes back as it was.
        default: return 0;
    }
}

__attribute__((visibility("default"))) int close(int descriptor) {
    if (IsSequencer(descriptor)) {
        g_sequencers[descriptor] = false;
    }
    static const auto next = Next<int(int)>("close");
    return next(descriptor);
}

}  // extern "C"

// Events to the sequencer go through these in the host's library; the stand-in has nowhere to put them.
extern "C" {
__attribute__((visibility("default"))) int snd_seq_event_output(void*, void*) {
    return 0;
}
__attribute__((visibility("default"))) int snd_seq_event_output_direct(void*, void*) {
    return 0;
}
__attribute__((visibility("default"))) int snd_seq_drain_output(void*) {
    return 0;
}
}
