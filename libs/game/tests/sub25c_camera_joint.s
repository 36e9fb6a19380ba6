# Stand-in of the fighter's camera-joint position: logs its call and writes
# the three words at 0x80513200 to its r4.
        .include "sub25c_standin.inc"
        .text
        lis     %r11, 0x8051
        lwz     %r0, 0x3200(%r11)
        stw     %r0, 0(%r4)
        lwz     %r0, 0x3204(%r11)
        stw     %r0, 4(%r4)
        lwz     %r0, 0x3208(%r11)
        stw     %r0, 8(%r4)
        logged  24, 2
