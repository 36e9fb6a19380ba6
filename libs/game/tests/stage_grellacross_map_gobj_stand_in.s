# Stand-in of the map-object look-up: writes r3 to 0x80610060, answers the
# word at 0x80610010.
        .text
        .globl  Ground_GetMapGObj
Ground_GetMapGObj:
        lis     %r11, 0x8061
        stw     %r3, 0x60(%r11)
        lwz     %r3, 16(%r11)
        blr
