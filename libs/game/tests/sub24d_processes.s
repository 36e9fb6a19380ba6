# The stage-scale matrix, the IK, accessory and grab-collision processes and
# the hitlag release request at their guest addresses, written from their
# steps. The gaps are filled with blr; 1.0 comes through r2 from 0x804D8250,
# where the tests place it.
        .globl  Fighter_UnkApplyTransformation_8006C0F0
        .globl  Fighter_procIK
        .globl  Fighter_procAccessory
        .globl  Fighter_procGrabColl
        .globl  Fighter_UnkSetFlag_8006CFBC
        .text
        .set    BASE, 0x8006C0F0
        .include "sub24d_guest.inc"

        # The start of a process of the GObj in r3 with a \size-byte frame:
        # r30 = the GObj, r31 = its record; a sleeping fighter goes to 9.
        .macro  process_entry size
        enter   \size
        stmw    %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     9f
        .endm

        # Copies \words words from \from + \src to \to + \dst.
        .macro  copy from, src, to, dst, words
        .set    i, 0
        .rept   \words
        lwz     %r0, \src + 4 * i(\from)
        stw     %r0, \dst + 4 * i(\to)
        .set    i, i + 1
        .endr
        .endm

        # The root translation update: the root joint of the GObj in r30 gets
        # cur_pos of the record in r31 and its matrix marked dirty.
        .macro  move_root
        lwz     %r3, 0x28(%r30)
        assert_joint %r3, 916
        lwz     %r3, 0x28(%r30)
        copy    %r31, 0xB0, %r3, 0x38, 3
        lwz     %r0, 0x14(%r3)
        andis.  %r4, %r0, 0x0200
        bne     101f
        lwz     %r0, 0x14(%r3)
        andis.  %r4, %r0, 0x0080
        bne     102f
        andi.   %r0, %r0, 0x40
        bne     101f
102:    bl      TUL_JObjSetMtxDirtySub
101:
        .endm

        # Calls the callback word at \offset of the record in r31, low bits
        # cleared, with r3 = the GObj in r30.
        .macro  callback offset
        lwz     %r12, \offset(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        .endm

        # The accessory callback at \offset, when set, then the root update.
        .macro  accessory offset
        lwz     %r0, \offset(%r31)
        cmplwi  %r0, 0
        beq     104f
        callback \offset
        move_root
104:
        .endm

        # The held sound of the record in r31, unless state_flag_t is set.
        .macro  held_sound
        lbz     %r0, 0x2225(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        bne     103f
        lwz     %r4, 0x10C(%r31)
        lwz     %r4, 0x4C(%r4)
        lwz     %r4, 0x30(%r4)
        mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
103:
        .endm

start:
Fighter_UnkApplyTransformation_8006C0F0:
        enter   168
        stmw    %r30, 160(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r3
        lfs     %f1, 0x3C(%r31)
        lfs     %f0, -0x7790(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        lwz     %r30, 0x28(%r30)
        mr      %r3, %r30
        bl      TUL_JObjSetupMatrix
        assert_joint %r30, 1144
        mr      %r3, %r30
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r30, 0x44
        addi    %r4, %r1, 0x70
        bl      TUL_MtxInverse
        assert_joint %r30, 823
        copy    %r30, 0x2C, %r1, 0x34, 3
        mr      %r3, %r31
        bl      ftCommon_GetModelScale
        stfs    %f1, 0x34(%r1)
        assert_joint %r30, 699
        copy    %r30, 0x1C, %r1, 0x18, 4
        assert_joint %r30, 979
        copy    %r30, 0x38, %r1, 0x28, 3
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x18
        addi    %r6, %r1, 0x28
        li      %r7, 0
        bl      TUL_MtxSRT
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x70
        addi    %r5, %r31, 0x44
        bl      PSMTXConcat
9:      lmw     %r30, 160(%r1)
        leave   168

        pad_to  0x8006C5F4
Fighter_procIK:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221F(%r4)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     1f
        bl      ft_80089B08
1:      leave   8

        pad_to  0x8006C624
Fighter_procAccessory:
        process_entry 40
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 30, 31, 31
        beq     1f
        lwz     %r0, 0x21B8(%r31)
        cmplwi  %r0, 0
        beq     9f
        callback 0x21B8
        b       9f
1:      accessory 0x21B4
        accessory 0x21B0
9:      lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x8006CA5C
Fighter_procGrabColl:
        process_entry 24
        bl      gm_8016B1C4
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftColl_8007BA0C
        lbz     %r0, 0x221E(%r31)
        rlwinm. %r0, %r0, 31, 31, 31
        beq     9f
        mr      %r3, %r30
        bl      ftColl_80078A2C
        lwz     %r0, 0x1A58(%r31)
        cmplwi  %r0, 0
        beq     5f
        held_sound
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        li      %r5, 0
        bl      ftColl_80078754
        callback 0x2190
        lwz     %r12, 0x2198(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        bctrl
        b       9f
5:      mr      %r3, %r30
        bl      ftColl_8007BC90
        lwz     %r0, 0x1A60(%r31)
        cmplwi  %r0, 0
        beq     9f
        held_sound
        mr      %r3, %r30
        lwz     %r4, 0x1A60(%r31)
        bl      it_8027B4A4
        lwz     %r0, 0x2194(%r31)
        cmplwi  %r0, 0
        beq     9f
        callback 0x2194
9:      lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x8006CFBC
Fighter_UnkSetFlag_8006CFBC:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2219(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        beqlr
        lbz     %r0, 0x221A(%r4)
        li      %r3, 1
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0x221A(%r4)
        blr
        pad_to  0x8006CFE0
