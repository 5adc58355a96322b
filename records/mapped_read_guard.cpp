#include "records/mapped_read_guard.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace {

struct Guarded {
    sigjmp_buf jump;
    const char* begin;
    const char* end;
};

// The bytes this thread reads under a guard; null when it reads none.
thread_local Guarded* guarded = nullptr;

struct sigaction previousAction;

void onBusError(int signal, siginfo_t* info, void*)
{
    Guarded* here = guarded;
    const auto* address = static_cast<const char*>(info->si_addr);
    if (here && info->si_code > 0 && address >= here->begin && address < here->end)
        siglongjmp(here->jump, 1);
    // Not ours: the handling there was before takes over. A fault repeats
    // once this returns; a signal sent by another process has to be sent again.
    sigaction(SIGBUS, &previousAction, nullptr);
    if (info->si_code <= 0)
        raise(signal);
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousAction);
    });
}

} // namespace

bool GuardMappedRead(std::string_view bytes, void (*work)(void*), void* context)
{
    installHandler();
    Guarded here;
    here.begin = bytes.data();
    here.end = bytes.data() + bytes.size();
    // The jump back restores the signal mask, which blocks SIGBUS inside
    // the handler.
    if (sigsetjmp(here.jump, 1) != 0) {
        guarded = nullptr;
        return false;
    }
    guarded = &here;
    work(context);
    guarded = nullptr;
    return true;
}
