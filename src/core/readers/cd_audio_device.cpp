/*
 * Probes for an audio disc without closing the device afterwards.
 */
#include "core/readers/cd_audio_device.h"

bool CheckAudioDisc(CdAudioDevice& device)
{
    if (!device.open() || !device.play())
        return false;
    device.stop();
    return true;
}
