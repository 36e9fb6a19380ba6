# A stand-in for the floor's sound and effect look-up at its guest address:
# r3 and the words it writes through r4 (four sound ids), r5 (the
# default-sound flag) and r6 (the effect id) come from the answer record the
# test fills at 0x81000F00.
        .text
        .globl  ft_80084C74
ft_80084C74:
        lis     %r11, 0x8100
        lwz     %r0, 0xF04(%r11)
        stw     %r0, 0(%r4)
        lwz     %r0, 0xF08(%r11)
        stw     %r0, 4(%r4)
        lwz     %r0, 0xF0C(%r11)
        stw     %r0, 8(%r4)
        lwz     %r0, 0xF10(%r11)
        stw     %r0, 12(%r4)
        lwz     %r0, 0xF14(%r11)
        stw     %r0, 0(%r5)
        lwz     %r0, 0xF18(%r11)
        stw     %r0, 0(%r6)
        lwz     %r3, 0xF00(%r11)
        blr
