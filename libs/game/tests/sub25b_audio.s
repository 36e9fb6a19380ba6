# Stand-ins of the sound-emitter start and its handle.
        .include "sub25b_standin.inc"
        .text
base:
        standin 3, 8, 1, 1
        .org    0x800264E4 - 0x800263E8
        standin 4, 1
