// Clang thread-safety annotations; they expand to nothing under other compilers.
#ifndef TALK_BASE_THREAD_ANNOTATIONS_H_
#define TALK_BASE_THREAD_ANNOTATIONS_H_

#if defined(__clang__)
#define TALK_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TALK_THREAD_ANNOTATION(x)
#endif

// A member that may only be touched while |x| is held.
#define GUARDED_BY(x) TALK_THREAD_ANNOTATION(guarded_by(x))
// A pointer whose target may only be touched while |x| is held.
#define PT_GUARDED_BY(x) TALK_THREAD_ANNOTATION(pt_guarded_by(x))
// A function that must be called with the given locks held.
#define EXCLUSIVE_LOCKS_REQUIRED(...) TALK_THREAD_ANNOTATION(exclusive_locks_required(__VA_ARGS__))
// A function that must be called without the given locks held.
#define LOCKS_EXCLUDED(...) TALK_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// A function that takes or releases the given locks.
#define EXCLUSIVE_LOCK_FUNCTION(...) TALK_THREAD_ANNOTATION(exclusive_lock_function(__VA_ARGS__))
#define UNLOCK_FUNCTION(...) TALK_THREAD_ANNOTATION(unlock_function(__VA_ARGS__))
// A class that is a lock, or that holds one for its lifetime.
#define LOCKABLE TALK_THREAD_ANNOTATION(lockable)
#define SCOPED_LOCKABLE TALK_THREAD_ANNOTATION(scoped_lockable)
// Turns the analysis off for one function.
#define NO_THREAD_SAFETY_ANALYSIS TALK_THREAD_ANNOTATION(no_thread_safety_analysis)

#endif  // TALK_BASE_THREAD_ANNOTATIONS_H_
