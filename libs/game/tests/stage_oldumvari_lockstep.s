# The past-game stage of Umvari: the platforms' touch callback and their
# speed step, written from their steps at their guest addresses.
        .text
        .globl  fn_8020F2A8
        .set    BASE, 0x8020F2A8
        .set    TABLE, 0x803E6574       # the platform table

# r3 the platforms' record, r4 the collision joint, r5 the toucher's
# collision data: a fighter on a platform's joint marks that platform.
fn_8020F2A8:
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31    # the 4-bit class at bit 1
        cmplwi  %r0, 1
        bnelr
        lis     %r6, TABLE@ha
        addi    %r6, %r6, TABLE@l
        li      %r7, 0
1:      lha     %r0, 0(%r6)
        cmpw    %r4, %r0
        beq     2f
        addi    %r6, %r6, 4
        addi    %r7, %r7, 1
        cmpwi   %r7, 3
        blt     1b
        blr
2:      mulli   %r7, %r7, 20
        add     %r8, %r3, %r7
        lbz     %r0, 0xC4(%r8)
        ori     %r0, %r0, 0x08
        stb     %r0, 0xC4(%r8)
        blr

        .org    0x8020F31C - BASE
# f1 speed, f2 acceleration, f3 position, f4 target, f5 and f6 the speed
# limits: brake when the braking distance would pass the target, else
# speed up towards it; the result kept between the limits.
        .globl  grOldUmvari_8020F31C
grOldUmvari_8020F31C:
        lis     %r3, k_zero@ha
        lfs     %f0, k_zero@l(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f7, %f1
        b       2f
1:      fmr     %f7, %f1
2:      fdivs   %f8, %f7, %f2           # h = g / a
        lis     %r3, k_half@ha
        lfs     %f9, k_half@l(%r3)
        fneg    %f10, %f2
        fmuls   %f9, %f9, %f10
        fmuls   %f9, %f9, %f8           # l
        fmuls   %f11, %f8, %f7
        fmadds  %f9, %f8, %f9, %f11     # s
        fsubs   %f10, %f4, %f3          # d
        fcmpo   %cr0, %f10, %f0
        bge     3f
        fneg    %f10, %f10
3:      fcmpo   %cr0, %f9, %f10
        ble     accel
        fcmpo   %cr0, %f3, %f4
        bge     4f
        fcmpo   %cr0, %f1, %f0
        bgt     brake
4:      fcmpo   %cr0, %f4, %f3
        bge     accel
        fcmpo   %cr0, %f1, %f0
        blt     brake
        b       accel
brake:  fcmpo   %cr0, %f1, %f0
        ble     5f
        fsubs   %f1, %f1, %f2
        b       clamp
5:      fcmpo   %cr0, %f1, %f0
        bge     clamp
        fadds   %f1, %f1, %f2
        b       clamp
accel:  fcmpo   %cr0, %f4, %f3
        ble     6f
        fadds   %f1, %f1, %f2
        b       clamp
6:      fcmpo   %cr0, %f3, %f4
        ble     clamp
        fsubs   %f1, %f1, %f2
clamp:  fcmpo   %cr0, %f5, %f1
        bge     7f
        fmr     %f1, %f5
        blr
7:      fcmpo   %cr0, %f6, %f1
        ble     8f
        fmr     %f1, %f6
8:      blr

        # Constants, in the line-touch query's place (not under test).
        .org    0x8020F404 - BASE
k_zero: .float  0.0
k_half: .float  0.5
