#pragma once

// The per-type readers, writers and request prototypes behind the message
// type table and the two dispatches. Internal to the library.

#include "msg.h"

#include <functional>
#include <memory>
#include <string>

namespace registry {

struct Entry {
    std::shared_ptr<Msg> (*parse)(std::string);      // class reader from text
    std::shared_ptr<Msg> (*fromJson)(const Json&);   // class reader from a parsed object
    std::string (*write)(const Msg&);                // class writer
    std::shared_ptr<Msg> (*makeRequest)();           // request prototype maker, or null
};

// The entry of a type ordinal in 0..49.
const Entry& entry(int ordinal);

} // namespace registry
