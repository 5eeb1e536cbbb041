#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "platform/error_report.h"
#include "platform/text.h"

namespace tessavilan {

// Fills `array` with `count` default values, or reports the failure under the identifier of its site.
template <class T>
bool AllocateOrReport(std::unique_ptr<T[]>& array, size_t count, const char* site) {
    array.reset(new (std::nothrow) T[count]());
    if (!array) {
        ShowErrorBox(Format("Can not allocate memory. {%s}", site));
    }
    return array != nullptr;
}

}  // namespace tessavilan
