# The second boss's two hover entries and its hover arrival test, written
# from their steps at their guest addresses, for the hover lockstep test:
# the recorded hover state read, the state change from the current frame or
# from frame 0 with the small-data constants 1.0 and 0.0, the state stored;
# the remaining distance compared with 0.0, the velocity zeroed z first and
# the arrival callback called through its pointer.
        .text
        .globl  ftSr_GrabUnk1_8015B8FC
        .set    BASE, 0x8015B8FC
        .set    ONE, -0x5E10            # 0x804DA1F0 from 0x804E0000
        .set    ZERO, -0x5E0C           # 0x804DA1F4

        # Enter hover state \state, keeping the frame from \keep or \state.
        .macro  hover_entry keep, state
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x2258(%r30)
        cmpwi   %r0, \keep
        beq     1f
        cmpwi   %r0, \state
        bne     3f
1:      li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, 0x894(%r30)
        lis     %r12, 0x804E
        lfs     %f2, ONE(%r12)
        lfs     %f3, ZERO(%r12)
        bl      Fighter_ChangeMotionState
        b       2f
3:      li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lis     %r12, 0x804E
        lfs     %f1, ZERO(%r12)
        lfs     %f2, ONE(%r12)
        lfs     %f3, ZERO(%r12)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
2:      li      %r0, \state
        stw     %r0, 0x2258(%r30)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

ftSr_GrabUnk1_8015B8FC:
        hover_entry 341, 388

        .org    0x8015B998 - BASE
        .globl  ftSr_GrabUnk1_8015B998
ftSr_GrabUnk1_8015B998:
        hover_entry 342, 389
k_zero:
        .float  0.0

        .org    0x8015BC38 - BASE
        .globl  ftSr_TagCancel_Coll
ftSr_TagCancel_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2358(%r4)
        lis     %r5, k_zero@ha
        lfs     %f0, k_zero@l(%r5)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        stfs    %f0, 0x88(%r4)
        stfs    %f0, 0x84(%r4)
        stfs    %f0, 0x80(%r4)
        lwz     %r12, 0x2344(%r4)
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
