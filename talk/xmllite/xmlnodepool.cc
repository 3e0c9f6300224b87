// Per-thread free lists for the small fixed-size nodes of element trees.
#include "talk/xmllite/xmlnodepool.h"

#include <new>

namespace buzz {
#ifndef FENN_XML_NO_POOL
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = 8;     // sizes up to 128 bytes
constexpr size_t kMaxKept = 1024;  // freed nodes kept per size and thread

struct FreeNode {
  FreeNode* next;
};

// Plain data, so that reaching it costs no check for a first use; the
// thread's Cleanup, made when the thread first keeps or takes a node, frees
// what is kept when the thread ends. |gone| is set then: nodes freed later,
// by destructors that run after that, go straight back.
struct FreeLists {
  FreeNode* head[kClasses];
  size_t count[kClasses];
  bool gone;
};

thread_local FreeLists t_lists = {};

struct Cleanup {
  ~Cleanup() {
    FreeLists& lists = t_lists;
    lists.gone = true;
    for (size_t c = 0; c < kClasses; ++c) {
      while (FreeNode* node = lists.head[c]) {
        lists.head[c] = node->next;
        ::operator delete(node);
      }
      lists.count[c] = 0;
    }
  }
};

// Registers the thread's Cleanup (once per thread).
void EnsureCleanup() {
  thread_local Cleanup cleanup;
  (void)cleanup;
}

}  // namespace
#endif  // FENN_XML_NO_POOL

void* XmlNodePool::Allocate(size_t size) {
#ifndef FENN_XML_NO_POOL
  const size_t c = size == 0 ? 0 : (size - 1) / kGrain;
  if (c < kClasses) {
    FreeLists& lists = t_lists;
    if (FreeNode* node = lists.head[c]) {
      lists.head[c] = node->next;
      --lists.count[c];
      return node;
    }
    // Always the full size of the class: the node may be kept and reused.
    if (!lists.gone) EnsureCleanup();
    return ::operator new((c + 1) * kGrain);
  }
#endif
  return ::operator new(size);
}

void XmlNodePool::Release(void* node, size_t size) {
  if (!node) return;
#ifndef FENN_XML_NO_POOL
  const size_t c = size == 0 ? 0 : (size - 1) / kGrain;
  if (c < kClasses) {
    FreeLists& lists = t_lists;
    if (!lists.gone && lists.count[c] < kMaxKept) {
      // A thread that only frees nodes needs its Cleanup too.
      if (lists.count[c] == 0) EnsureCleanup();
      auto* free_node = static_cast<FreeNode*>(node);
      free_node->next = lists.head[c];
      lists.head[c] = free_node;
      ++lists.count[c];
      return;
    }
  }
#else
  (void)size;
#endif
  ::operator delete(node);
}

}  // namespace buzz
