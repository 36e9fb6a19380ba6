# Stand-ins of the parasol table entries: the common parasol's at 0x80124000
# and the other kinds' at 0x80124010 write their tag, r3 and f1 (all 64 bits)
# from 0x80576000; the assertion at its own base only logs its arguments.
        .text
        # The label stays local: the bench takes code a test names for part
        # of the checked function, and these entries are callees.
parasol_entry:
        li      %r0, 1
        b       1f
        .fill   2, 4, 0x4E800020
        li      %r0, 3
1:      lis     %r11, 0x8057
        stw     %r0, 0x6000(%r11)
        stw     %r3, 0x6004(%r11)
        stfd    %f1, 0x6008(%r11)
        blr
