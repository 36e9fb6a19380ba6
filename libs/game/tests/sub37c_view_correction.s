# The target view bounds correction as guest code at its guest address
# (linked at 0x8002A768), written from its steps with every block at the
# address the steps give; the callees' addresses come from the link
# (sub37c.guest.cmake), the constants through r2.
        .text
        .globl  Camera_8002A768

# Stops the assembly when the next block would not start at its address.
        .macro  block addr
        .if     (. - Camera_8002A768) - (\addr - 0x8002A768)
        .error  "block out of place"
        .endif
        .endm
# A branch to a block address.
        .macro  to op, addr
        \op     Camera_8002A768 - 0x8002A768 + \addr
        .endm

# One corner: the two opening rotations by \ax and \ay, the aspect scale,
# the view rotations and the landing point or the miss bit; the blocks after
# each call (\rx to \yaw), of the landing (\land), after the add (\add) and
# of the miss (\miss_b) are checked, the next corner's block is \next.
        .macro  corner at, ax, ay, miss, rx, ry, norm, pitch, yaw, land, add, miss_b, next, first=0, flip=0
        addi    %r3, %r1, \at
        li      %r4, 1
        fmr     %f1, \ax
        bl      lbVector_Rotate
        block   \rx
        .if     \flip
        fneg    %f31, %f30
        .endif
        addi    %r3, %r1, \at
        li      %r4, 2
        fmr     %f1, \ay
        bl      lbVector_Rotate
        block   \ry
        .if     \first
        lis     %r3, 0x803C
        lfs     %f0, \at(%r1)
        addi    %r3, %r3, -0x349C       # cm_803BCB64
        addi    %r27, %r3, 52           # K_aspect
        .else
        lfs     %f0, \at(%r1)
        .endif
        lfs     %f1, 0(%r27)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \at(%r1)
        addi    %r3, %r1, \at
        bl      lbVector_Normalize
        block   \norm
        addi    %r3, %r1, \at
        li      %r4, 1
        fmr     %f1, %f28
        bl      lbVector_Rotate
        block   \pitch
        addi    %r3, %r1, \at
        li      %r4, 2
        fmr     %f1, %f29
        bl      lbVector_Rotate
        block   \yaw
        lfs     %f2, \at+8(%r1)
        lfs     %f0, -31604(%r2)        # K_plane
        fcmpo   %cr0, %f2, %f0
        to      bge, \miss_b
        block   \land
        lfs     %f1, 0x2C(%r28)
        lfs     %f0, \at(%r1)
        addi    %r3, %r1, \at
        addi    %r4, %r28, 0x24
        fneg    %f1, %f1
        fdivs   %f1, %f1, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, \at(%r1)
        lfs     %f0, \at+4(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \at+4(%r1)
        lfs     %f0, \at+8(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \at+8(%r1)
        bl      lbVector_Add
        block   \add
        to      b, \next
        block   \miss_b
        ori     %r30, %r30, \miss
        block   \next
        .endm

# Copies 12 bytes from r1 + \from to r1 + \to as words.
        .macro  copy12 from, to
        lwz     %r4, \from(%r1)
        lwz     %r3, \from+4(%r1)
        lwz     %r0, \from+8(%r1)
        stw     %r4, \to(%r1)
        stw     %r3, \to+4(%r1)
        stw     %r0, \to+8(%r1)
        .endm

# A lower test (left, bottom): the point's coordinate at \at below the
# getter's value; the difference raises \acc and sets \bit. \skip is the
# next test.
        .macro  below getter, at, acc, bit, skip
        bl      \getter
        lfs     %f0, \at(%r1)
        fcmpo   %cr0, %f0, %f1
        to      bge, \skip
        bl      \getter
        lfs     %f0, \at(%r1)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, \acc
        to      ble, \skip
        fmr     \acc, %f0
        ori     %r31, %r31, \bit
        .endm
# An upper test (right, top): above the getter's value; the difference
# lowers \acc.
        .macro  above getter, at, acc, bit, skip
        bl      \getter
        lfs     %f0, \at(%r1)
        fcmpo   %cr0, %f0, %f1
        to      ble, \skip
        bl      \getter
        lfs     %f0, \at(%r1)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, \acc
        to      bge, \skip
        fmr     \acc, %f0
        ori     %r31, %r31, \bit
        .endm

# The bounds tests of the four corners from the block at \b with the four
# getters of one kind of bounds.
        .macro  tests b, left, right, top, bottom
        block   \b
        rlwinm. %r0, %r30, 0, 31, 31    # corner A missed
        to      bne, \b + 0x64
        below   \left, 64, %f31, 4, \b + 0x34
        block   \b + 0x34
        bl      \top
        lfs     %f2, 68(%r1)
        fcmpo   %cr0, %f2, %f1
        to      ble, \b + 0x64
        bl      \top
        lfs     %f2, 68(%r1)
        fsubs   %f1, %f1, %f2
        lfs     %f0, -31692(%r2)
        fcmpo   %cr0, %f1, %f0
        to      bge, \b + 0x64
        fmr     %f28, %f1
        ori     %r31, %r31, 1
        block   \b + 0x64
        rlwinm. %r0, %r30, 0, 30, 30    # corner B missed
        to      bne, \b + 0xC4
        above   \right, 52, %f29, 8, \b + 0x98
        block   \b + 0x98
        above   \top, 56, %f28, 1, \b + 0xC4
        block   \b + 0xC4
        rlwinm. %r0, %r30, 0, 29, 29    # corner C missed
        to      bne, \b + 0x124
        below   \left, 40, %f31, 4, \b + 0xF8
        block   \b + 0xF8
        below   \bottom, 44, %f30, 2, \b + 0x124
        block   \b + 0x124
        rlwinm. %r0, %r30, 0, 28, 28    # corner D missed
        to      bne, 0x8002AE5C
        above   \right, 28, %f29, 8, \b + 0x158
        block   \b + 0x158
        below   \bottom, 32, %f30, 2, 0x8002AE5C
        .endm

# r3 = the transform, r4 = the bounds selector (0: the camera bounds).
Camera_8002A768:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 152(%r1)
        stfd    %f30, 144(%r1)
        stfd    %f29, 136(%r1)
        stfd    %f28, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        addi    %r4, %r3, 0x24
        li      %r30, 0
        li      %r31, 0
        lfs     %f0, 0x34(%r28)
        addi    %r3, %r28, 0x0C
        lis     %r5, 0x803B
        addi    %r6, %r5, 0x73B8        # cm_WorldForward
        lwz     %r7, 0(%r6)
        lwz     %r8, 4(%r6)
        lwz     %r9, 8(%r6)
        stw     %r7, 76(%r1)
        stw     %r8, 80(%r1)
        stw     %r9, 84(%r1)
        lfs     %f1, -31616(%r2)        # K_angle
        fmuls   %f0, %f1, %f0
        lfs     %f1, -31664(%r2)        # K_half
        fmuls   %f30, %f1, %f0          # h
        addi    %r5, %r1, 88
        bl      lbVector_Diff
        block   0x8002A7DC
        addi    %r3, %r1, 88
        bl      lbVector_Normalize
        block   0x8002A7E4
        lfs     %f0, 96(%r1)
        lfs     %f1, 92(%r1)
        fneg    %f2, %f0
        bl      atan2f
        block   0x8002A7F4
        fmr     %f2, %f1
        lfs     %f1, 88(%r1)
        lfs     %f0, 96(%r1)
        fneg    %f1, %f1
        fmr     %f28, %f2
        fneg    %f2, %f0
        bl      atan2f
        block   0x8002A810
        fmr     %f29, %f1
        nop
        .irp    copy, "76, 28", "28, 40", "40, 52", "52, 64"
        copy12  \copy
        .endr
        corner  64, %f30, %f30, 1, 0x8002A888, 0x8002A898, 0x8002A8BC, 0x8002A8CC, 0x8002A8DC, 0x8002A8EC, 0x8002A928, 0x8002A92C, 0x8002A930, first=1
        corner  52, %f30, %f31, 2, 0x8002A940, 0x8002A954, 0x8002A96C, 0x8002A97C, 0x8002A98C, 0x8002A99C, 0x8002A9D8, 0x8002A9DC, 0x8002A9E0, flip=1
        corner  40, %f31, %f30, 4, 0x8002A9F0, 0x8002AA00, 0x8002AA18, 0x8002AA28, 0x8002AA38, 0x8002AA48, 0x8002AA84, 0x8002AA88, 0x8002AA8C
        corner  28, %f31, %f31, 8, 0x8002AA9C, 0x8002AAAC, 0x8002AAC4, 0x8002AAD4, 0x8002AAE4, 0x8002AAF4, 0x8002AB30, 0x8002AB34, 0x8002AB38
# The four correction accumulators, and the kind of bounds.
        lfs     %f28, -31692(%r2)       # K_start
        cmpwi   %r29, 0
        fmr     %f29, %f28
        fmr     %f30, %f28
        fmr     %f31, %f28
        to      beq, 0x8002ACD8
        tests   0x8002AB50, Stage_GetBlastZoneLeftOffset, Stage_GetBlastZoneRightOffset, Stage_GetBlastZoneTopOffset, Stage_GetBlastZoneBottomOffset
        to      b, 0x8002AE5C
        tests   0x8002ACD8, Stage_GetCamBoundsLeftOffset, Stage_GetCamBoundsRightOffset, Stage_GetCamBoundsTopOffset, Stage_GetCamBoundsBottomOffset
        block   0x8002AE5C
        cmpwi   %r31, 0
        to      beq, 0x8002AF44
# The correction vector.
        block   0x8002AE64
        lis     %r3, 0x803B
        addi    %r4, %r3, 0x73C4        # cm_803B73C4
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 16(%r1)
        stw     %r0, 20(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 24(%r1)
        rlwinm. %r5, %r31, 0, 29, 29    # left
        to      beq, 0x8002AEB0
        block   0x8002AE8C
        rlwinm. %r0, %r31, 0, 28, 28    # and right
        to      beq, 0x8002AEA8
        block   0x8002AE94
        lfs     %f1, -31664(%r2)        # K_half
        fadds   %f0, %f31, %f29
        fmuls   %f0, %f1, %f0
        stfs    %f0, 16(%r1)
        to      b, 0x8002AEC4
        block   0x8002AEA8
        stfs    %f31, 16(%r1)
        to      b, 0x8002AEC4
        block   0x8002AEB0
        rlwinm. %r0, %r31, 0, 28, 28    # right only
        to      beq, 0x8002AEC4
        block   0x8002AEB8
        fmr     %f0, %f29
        to      b, 0x8002AEC0
        block   0x8002AEC0
        stfs    %f0, 16(%r1)
        block   0x8002AEC4
        rlwinm. %r0, %r31, 0, 31, 31    # top
        to      beq, 0x8002AEF0
        block   0x8002AECC
        rlwinm. %r0, %r31, 0, 30, 30    # and bottom
        to      beq, 0x8002AEE8
        block   0x8002AED4
        lfs     %f1, -31664(%r2)
        fadds   %f0, %f30, %f28
        fmuls   %f0, %f1, %f0
        stfs    %f0, 20(%r1)
        to      b, 0x8002AF04
        block   0x8002AEE8
        stfs    %f28, 20(%r1)
        to      b, 0x8002AF04
        block   0x8002AEF0
        rlwinm. %r0, %r31, 0, 30, 30    # bottom only
        to      beq, 0x8002AF04
        block   0x8002AEF8
        fmr     %f0, %f30
        to      b, 0x8002AF00
        block   0x8002AF00
        stfs    %f0, 20(%r1)
        block   0x8002AF04
        lfs     %f1, -31708(%r2)        # K_apply
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 20(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 20(%r1)
        lfs     %f0, 24(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        addi    %r3, %r28, 0x24
        addi    %r4, %r1, 16
        bl      lbVector_Add
        block   0x8002AF38
        addi    %r3, %r28, 0x0C
        addi    %r4, %r1, 16
        bl      lbVector_Add
        block   0x8002AF44
        lmw     %r27, 108(%r1)
        lwz     %r0, 164(%r1)
        lfd     %f31, 152(%r1)
        lfd     %f30, 144(%r1)
        lfd     %f29, 136(%r1)
        lfd     %f28, 128(%r1)
        addi    %r1, %r1, 160
        mtlr    %r0
        blr
        block   0x8002AF68
