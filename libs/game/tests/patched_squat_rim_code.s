# The replay's rim-threshold insert of the crouch's stand-up check, as a
# test copies it where the code handler would place it. r4 (the common
# data) and r5 (the Fighter) come from the function; the code changes r0,
# r4, r6, f1 to f3, LR and CR0 and leaves its result in f0.
        .text
        .macro  at offset
        .ifne   . - squat_rv_rim_threshold - \offset
        .error  "a part of the code is not at its offset"
        .endif
        .endm

        .globl  squat_rv_rim_threshold
squat_rv_rim_threshold:
        bl      main_path               # LR = the constants
        .globl  squat_rv_rim_constants
squat_rv_rim_constants:
        .long   0x3F000000              # +0x04 C, the replacement threshold (0.5)
        .long   0x42800000              # +0x08 A, the conversion's scale (64.0)
        .long   0x40000000              # +0x0C B, the conversion's offset (2.0)
        .long   0, 0                    # +0x10 scratch doubleword
        # Stick value f1 to an integer coordinate in r6: trunc(|v| A - B) + 2.
        at      0x18
coordinate:
        fabs    %f1, %f1
        lfs     %f2, 4(%r4)             # A
        lfs     %f3, 8(%r4)             # B
        fmsubs  %f1, %f1, %f2, %f3
        fctiwz  %f1, %f1
        stfd    %f1, 0xC(%r4)           # the scratch at +0x10
        lwz     %r6, 0x10(%r4)          # its low word, at +0x14
        addi    %r6, %r6, 2
        blr
        at      0x3C
main_path:
        lfs     %f0, 0x94(%r4)          # the replaced instruction
        mflr    %r4
        lbz     %r0, 0x670(%r5)         # the stick-X frame counter
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, 0x620(%r5)
        bl      coordinate              # at +0x54
        mullw   %r0, %r6, %r6
        lfs     %f1, 0x624(%r5)
        bl      coordinate              # at +0x60
        mullw   %r6, %r6, %r6
        add     %r0, %r0, %r6
        cmpwi   %r0, 6400               # 80 x 80
        ble     1f
        lfs     %f0, 0(%r4)             # C
        at      0x78
1:      nop
        .long   0                       # the branch back, written where the code is placed
        at      0x80
