#include "console/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace tessavilan {

CProgressLine::CProgressLine(std::string activity)
    : m_activity(std::move(activity)), m_onTerminal(isatty(STDERR_FILENO)) {}

CProgressLine::~CProgressLine() {
    if (m_percent >= 0) {
        std::fputs("\r\033[K", stderr);
    }
}

void CProgressLine::Show(double done, double total) {
    const int percent = done < total ? static_cast<int>(100 * done / total) : 100;
    if (m_onTerminal && percent != m_percent) {
        m_percent = percent;
        std::fprintf(stderr, "\r%s %3d%%", m_activity.c_str(), percent);
    }
}

}  // namespace tessavilan
