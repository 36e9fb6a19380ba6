# The mother ship's excursion drive at its guest address: at rest, the roll
# over background object 4 and the latch re-armed over object 9; while an
# excursion runs, the braking speed rule, the outward move clamped at the
# limit from a third stage scale, and the return that ends above 0. The
# single constants come from a pool the test writes below r2.
        .set    K0, -0x80
        .set    K005, -0x80 + 4
        .set    KM0025, -0x80 + 8
        .set    K3, -0x80 + 12
        .set    K50, -0x80 + 16
        .set    K250, -0x80 + 20

# f0 := the stopping distance for the speed f31 and its frames f30.
        .macro  stop_distance
        lfs     %f0, KM0025(%r2)
        fmuls   %f0, %f0, %f30
        fmuls   %f0, %f0, %f30
        fmadds  %f0, %f31, %f30, %f0
        .endm

# The speed stepped up (capped at 3) or down (floored at 0.005), by the
# comparison just made: greater goes up.
        .macro  speed_step done
        ble     1f
        lfs     %f0, K005(%r2)
        fadds   %f0, %f31, %f0
        stfs    %f0, 0xFC(%r31)
        lfs     %f0, 0xFC(%r31)
        lfs     %f1, K3(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     \done
        stfs    %f1, 0xFC(%r31)
        b       \done
1:      lfs     %f0, K005(%r2)
        fsubs   %f0, %f31, %f0
        stfs    %f0, 0xFC(%r31)
        lfs     %f0, 0xFC(%r31)
        lfs     %f1, K005(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     \done
        stfs    %f1, 0xFC(%r31)
        .endm

        .macro  limit
        bl      Ground_801C0498
        lfs     %f0, K50(%r2)
        lfs     %f2, K250(%r2)
        fmsubs  %f1, %f0, %f1, %f2
        .endm

        .text
        .globl  grPelvorn_801E2228
grPelvorn_801E2228:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        andi.   %r0, %r0, 0x40
        bne     .Lrunning
        lbz     %r0, 0xC4(%r31)
        andi.   %r0, %r0, 0x20
        bne     .Lrearm
        bl      grPelvorn_801E08CC
        cmpwi   %r3, 4
        bne     .Lrearm
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     .Llatch
        lbz     %r0, 0xC4(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r31)
        li      %r0, 0
        stw     %r0, 0x100(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xFC(%r31)
.Llatch:
        lbz     %r0, 0xC4(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xC4(%r31)
.Lrearm:
        bl      grPelvorn_801E08CC
        cmpwi   %r3, 9
        bne     .Lout
        lbz     %r0, 0xC4(%r31)
        andi.   %r0, %r0, 0xDF
        stb     %r0, 0xC4(%r31)
        b       .Lout

.Lrunning:
        lwz     %r3, 0x100(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x100(%r31)
        cmpwi   %r3, 900
        bge     .Lreturn
        lfs     %f31, 0xFC(%r31)
        lfs     %f0, K005(%r2)
        fdivs   %f30, %f31, %f0
        limit
        lfs     %f0, 0xD0(%r31)
        fsubs   %f3, %f0, %f1
        stop_distance
        fcmpo   %cr0, %f3, %f0
        speed_step .Lout_move
.Lout_move:
        lfs     %f0, 0xD0(%r31)
        lfs     %f1, 0xFC(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r31)
        limit
        lfs     %f0, 0xD0(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     .Lout
        limit
        stfs    %f1, 0xD0(%r31)
        b       .Lout

.Lreturn:
        lfs     %f31, 0xFC(%r31)
        lfs     %f0, K005(%r2)
        fdivs   %f30, %f31, %f0
        lfs     %f2, 0xD0(%r31)
        stop_distance
        fneg    %f2, %f2
        fcmpo   %cr0, %f2, %f0
        speed_step .Lback_move
.Lback_move:
        lfs     %f0, 0xD0(%r31)
        lfs     %f1, 0xFC(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r31)
        lfs     %f0, 0xD0(%r31)
        lfs     %f1, K0(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lout
        stfs    %f1, 0xD0(%r31)
        lbz     %r0, 0xC4(%r31)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xC4(%r31)
.Lout:
        lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
