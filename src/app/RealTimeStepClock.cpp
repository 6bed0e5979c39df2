/*
 * Raises the calling timing thread to SCHED_FIFO on Unix-like systems and records whether that
 * succeeded; elsewhere it does nothing.
 */
#include "app/RealTimeStepClock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <sched.h>
#endif

namespace varnox {

void RealTimeStepClock::TimingThreadStarted() {
#if defined(__unix__) || defined(__APPLE__)
    sched_param param{};
    param.sched_priority = kTimingThreadPriority;
    realTime_ = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param) == 0;
#endif
}

}  // namespace varnox
