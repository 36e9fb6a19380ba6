# The calls of the audio-system stop (linked at __OSStopAudioSystem,
# 0x803446F0).

        .set    BASE, 0x803446F0

        .text
start:
        .set    OSGetTick, start + (0x8034C408 - BASE)

        .globl  __OSStopAudioSystem
__OSStopAudioSystem:
        blr
        bl      OSGetTick
        bl      OSGetTick
