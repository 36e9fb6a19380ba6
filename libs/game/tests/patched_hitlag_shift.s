# The hit-lag stick shift as the guest has it, written from its steps (the
# stick-Y frame counter's compare at 0x8008E54C, the patch site). r3 holds
# the Fighter and r4 the common data from step 1 on; the stick stays in f1
# and f2 across the site.
        .text
        .globl  ftCo_Damage_OnEveryHitlag
ftCo_Damage_OnEveryHitlag:              # 0x8008E4F0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x2C(%r3)          # the Fighter
        lbz     %r0, 0x221A(%r3)
        rlwinm. %r0, %r0, 0, 26, 26     # bit 0x20
        beq     end
        lfs     %f1, 0x620(%r3)         # x
        lfs     %f2, 0x624(%r3)         # y
        fmuls   %f3, %f1, %f1
        fmuls   %f4, %f2, %f2
        fadds   %f3, %f3, %f4
        lwz     %r4, -0x514C(%r13)      # p_ftCommonData
        lfs     %f4, 0x4B0(%r4)         # r
        fmuls   %f4, %f4, %f4
        fcmpo   %cr0, %f3, %f4
        cror    eq, gt, eq              # not below and ordered
        bne     end
        lbz     %r0, 0x670(%r3)
        lwz     %r5, 0x4B4(%r4)         # n
        cmpw    %r0, %r5
        blt     shift
        lbz     %r0, 0x671(%r3)
        cmpw    %r0, %r5                # 0x8008E54C: the patch site
        bge     end                     # no shift unless LT
shift:  lfs     %f0, 0x4B8(%r4)         # m
        fmuls   %f1, %f1, %f0           # dx
        fmuls   %f2, %f2, %f0           # dy
        lfs     %f0, 0xB0(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r3)
        lfs     %f0, 0xB4(%r3)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0xB4(%r3)
        li      %r0, 254
        stb     %r0, 0x670(%r3)
        stb     %r0, 0x671(%r3)
        lbz     %r4, 0x221F(%r3)
        rlwinm  %r4, %r4, 29, 31, 31    # bit 0x08
        lbz     %r3, 0xC(%r3)           # the player slot
        bl      pl_800401F0             # returns to 0x8008E594
end:    lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
