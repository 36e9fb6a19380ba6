# Stand-in of the effect spawn (id 62): also copies the offset and range
# vectors it is given (r8, r9) to 0x80515000.
        .include "sub25c_standin.inc"
        .text
        lis     %r11, 0x8051
        .irp    i, 0, 4, 8
        lwz     %r0, \i(%r8)
        stw     %r0, 0x5000 + \i(%r11)
        lwz     %r0, \i(%r9)
        stw     %r0, 0x500C + \i(%r11)
        .endr
        standin 62, 7, 1
