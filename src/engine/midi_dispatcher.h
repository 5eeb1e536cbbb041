#pragma once

namespace tessavilan {

class CMidiChannelArray;
class CSynthEngine;

// Where the host's MIDI enters the engine. Under the DSP engine lock.
class CMidiDispatcher {
public:
    void Init(CMidiChannelArray& channels, CSynthEngine& engine);

    // Only the low eight bits of each count. A message with a data byte above 127 is dropped.
    void ReceiveShortMessage(int status, int data1, int data2);

private:
    void ReceiveControlChange(int index, int controller, int value);

    CMidiChannelArray* m_channels = nullptr;
    CSynthEngine* m_engine = nullptr;
};

}  // namespace tessavilan
