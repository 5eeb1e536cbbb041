#pragma once

#include <string>

namespace tessavilan {

// A percentage that counts up on standard error and is wiped at the end. It shows only on a terminal.
// One thread at a time.
class CProgressLine {
public:
    explicit CProgressLine(std::string activity);
    ~CProgressLine();
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    void Show(double done, double total);

private:
    std::string m_activity;
    bool m_onTerminal;
    int m_percent = -1;
};

}  // namespace tessavilan
