// RapidJSON, included once for every user: include this header, never a
// rapidjson header directly.
#ifndef SHARED_FOUNDATION_JSON_LIBRARY_H_
#define SHARED_FOUNDATION_JSON_LIBRARY_H_

#include "rapidjson/rapidjson.h"
#include "rapidjson/allocators.h"
#include "rapidjson/internal/swap.h"

// RapidJSON's internal stack starts with a null buffer and adds the size of
// its first push to it before it allocates (stack.h, Reserve), which clang's
// pointer-overflow check reports as an offset applied to a null pointer on
// nearly every parse and write. The pointer is never dereferenced. Only the
// stack's own functions are exempt from that one check; everything else in
// RapidJSON and every other check stay on. GCC does not report it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#include "rapidjson/internal/stack.h"
#pragma clang attribute pop
#endif

#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

#endif  // SHARED_FOUNDATION_JSON_LIBRARY_H_
