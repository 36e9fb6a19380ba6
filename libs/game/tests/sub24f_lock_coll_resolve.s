# The fighter's hit resolution process written from its steps at its guest
# address, the lockstep oracle of its block-dispatched port. One bl per call
# site, in the order the steps make the calls.

        .set    BASE, 0x8006D1EC
        .set    NONE, 0x804D8254
        .set    UNIT, 0x804D8250
        .set    pl_8003E058, 0x8003E058
        .set    ftColl_8007BE3C, 0x8007BE3C
        .set    Fighter_TakeDamage_8006CC7C, 0x8006CC7C
        .set    ftCommon_8007EA90, 0x8007EA90
        .set    ftCo_Damage_CalcKnockback, 0x8008D930
        .set    ftPv_SpecialN_800F5BA4, 0x800F5BA4
        .set    ftVt_MS_341_8014FE58, 0x8014FE58
        .set    ftSr_Init_80156014, 0x80156014
        .set    OSReport, 0x803456A8
        .set    __assert, 0x80388220
        .set    ftCo_8008E9D0, 0x8008E9D0
        .set    ftCo_8008EC90, 0x8008EC90
        .set    ftCommon_8007DB58, 0x8007DB58
        .set    ftCo_8008E908, 0x8008E908
        .set    ftCo_8008EB58, 0x8008EB58
        .set    ftCo_80090594, 0x80090594
        .set    ftCommon_8007ED50, 0x8007ED50
        .set    ftCo_80098B20, 0x80098B20
        .set    ft_PlaySFX, 0x80088148
        .set    ftCo_80099D9C, 0x80099D9C
        .set    ftCommon_8007EBAC, 0x8007EBAC
        .set    ftCommon_8007EE0C, 0x8007EE0C
        .set    ftCo_80098C9C, 0x80098C9C
        .set    ftPv_SpecialN_800F5C34, 0x800F5C34
        .set    ftCommon_800804FC, 0x800804FC
        .set    ftCo_800C8D00, 0x800C8D00
        .set    ftCo_80090718, 0x80090718
        .set    ftCommon_CalcHitlag, 0x8007DA74
        .set    Fighter_UnkRecursiveFunc_8006D044, 0x8006D044
        .set    ftCommon_8007E2A4, 0x8007E2A4
        .set    ftCo_800C2FD8, 0x800C2FD8
        .set    ftCo_800A0DA4, 0x800A0DA4

        .include "sub24f_lock.inc"

        # enter hitlag: the callback, hitlag_active, then the partner
        .macro  enter_hitlag done
        callback %r30, 0x21D4
        lbz     %r0, 0x2219(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 2, 29, 29
        stb     %r0, 0x2219(%r30)
        lwz     %r3, 0x1A5C(%r30)
        cmplwi  %r3, 0
        beq     \done
        lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     \done
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2219(%r4)
        li      %r5, 1
        rlwimi  %r0, %r5, 0, 31, 31
        stb     %r0, 0x2219(%r4)
        call    Fighter_UnkRecursiveFunc_8006D044
        .endm

        .text
.Lstart:
        func    Fighter_procCollResolve, 0x8006D1EC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stmw    %r25, 52(%r1)
        mr      %r31, %r3
        li      %r25, 0
        li      %r26, 0
        li      %r27, 0
        li      %r29, 0
        lwz     %r30, 0x2C(%r3)
        lwz     %r28, 0x10(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm. %r0, %r0, 28, 31, 31      # is_sleeping
        bne     .Lexit
        # shield regeneration, or drain and break
        lbz     %r0, 0x221A(%r30)
        rlwinm. %r0, %r0, 0, 31, 31       # shield_active
        bne     .Lshield_up
        common  %r3
        lfs     %f1, 0x1998(%r30)
        lfs     %f0, 0x260(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     .Ldelayed
        lfs     %f0, 0x27C(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1998(%r30)
        common  %r3
        lfs     %f1, 0x1998(%r30)
        lfs     %f0, 0x260(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     .Ldelayed
        stfs    %f0, 0x1998(%r30)
        b       .Ldelayed
.Lshield_up:
        common  %r3
        lfs     %f2, 0x2DC(%r3)
        lfs     %f0, 0x2E0(%r3)
        lfs     %f1, 0x199C(%r30)
        fsubs   %f0, %f0, %f2
        fmadds  %f3, %f1, %f0, %f2
        lwz     %r0, 0x19A0(%r30)
        int_to_single %f4, %r0, 40, %r4, %f0
        lfs2    %f0, UNIT
        fsubs   %f0, %f0, %f3
        fmuls   %f0, %f4, %f0
        lfs     %f1, 0x284(%r3)
        lfs     %f2, 0x288(%r3)
        fmadds  %f0, %f1, %f0, %f2
        lfs     %f1, 0x1998(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1998(%r30)
        lfs     %f1, 0x1998(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        bge     .Ldelayed
        li      %r26, 1
        common  %r3
        lfs     %f0, 0x280(%r3)
        stfs    %f0, 0x1998(%r30)
        lwz     %r3, 0x19BC(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm  %r4, %r0, 31, 31, 31      # shield_hit_source_is_sub
        lbz     %r5, 0x0C(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm  %r6, %r0, 29, 31, 31      # is_sub_fighter
        call    pl_8003E058
        # countdown of a delayed hit
.Ldelayed:
        lfs     %f1, 0x189C(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        ble     .Lhit
        lfs2    %f0, UNIT
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x189C(%r30)
        lfs     %f1, 0x189C(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     .Lhit
        lfs     %f1, 0x1850(%r30)
        fcmpo   %cr0, %f1, %f0
        bne     .Lhit
        stfs    %f0, 0x189C(%r30)
        mr      %r3, %r31
        call    ftColl_8007BE3C
.Lhit:
        lfs     %f30, 0x1850(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f30, %f0
        beq     .Lchain
        # knockback hit
        lwz     %r26, 0xE0(%r30)
        stfs    %f0, 0x189C(%r30)
        lfs     %f31, 0x1838(%r30)
        mr      %r3, %r30
        fmr     %f1, %f31
        call    Fighter_TakeDamage_8006CC7C
        single_to_int %r4, %f31, 40, %f0
        mr      %r3, %r30
        call    ftCommon_8007EA90
        mr      %r3, %r30
        call    ftCo_Damage_CalcKnockback
        mr      %r3, %r30
        call    ftPv_SpecialN_800F5BA4
        callback %r30, 0x21F0
        lbz     %r0, 0x2229(%r30)
        rlwinm. %r0, %r0, 0, 31, 31       # boss_reaction
        beq     .Lreaction
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 27
        beq     1f
        cmpwi   %r0, 28
        beq     2f
        b       3f
1:      mr      %r3, %r31
        call    ftVt_MS_341_8014FE58
        b       4f
2:      mr      %r3, %r31
        call    ftSr_Init_80156014
        b       4f
3:      lia     %r3, 0x803C0610
        crclr   6
        call    OSReport
        lia     %r3, 0x803C057C
        li      %r4, 3085
        addi    %r5, %r13, 0x804D3A10 - SDA_BASE
        call    __assert
4:      mr      %r3, %r31
        call    ftCo_8008E9D0
        b       .Lhitlag
.Lreaction:
        lwz     %r0, 0x1828(%r30)
        cmpwi   %r0, 0
        beq     0f
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 2
        beq     2f
        cmpwi   %r0, 3
        beq     3f
        b       .Lsetup
0:      mr      %r3, %r31
        call    ftCo_8008EC90
        b       .Lsetup
1:      mr      %r3, %r31
        call    ftCommon_8007DB58
        mr      %r3, %r31
        lfs2    %f1, NONE
        call    ftCo_8008E908
        b       .Lsetup
2:      mr      %r3, %r31
        call    ftCommon_8007DB58
        mr      %r3, %r31
        call    ftCo_8008E9D0
        b       .Lsetup
3:      mr      %r3, %r31
        call    ftCommon_8007DB58
        mr      %r3, %r31
        call    ftCo_8008EB58
.Lsetup:
        lwz     %r29, 0x183C(%r30)
        li      %r27, 1
        mr      %r3, %r30
        lwz     %r4, 0x1860(%r30)
        lwz     %r5, 0x183C(%r30)
        mr      %r6, %r28
        mr      %r7, %r26
        lfs     %f1, 0x1960(%r30)
        call    ftCo_80090594
        lfs     %f1, 0x1838(%r30)
        single_to_int %r4, %f1, 40, %f0
        mr      %r3, %r30
        call    ftCommon_8007ED50
        b       .Lhitlag
        # outcome chain: the first recorded outcome only
.Lchain:
        lfs     %f1, 0x18A0(%r30)
        fcmpo   %cr0, %f1, %f0
        beq     .Lshield_hit
        lwz     %r29, 0x1840(%r30)
        li      %r25, 1
        b       .Lhitlag
.Lshield_hit:
        lwz     %r0, 0x19A4(%r30)
        cmpwi   %r0, 0
        beq     .Lrecoil
        cmpwi   %r26, 0
        beq     1f
        mr      %r3, %r31
        call    ftCo_80098B20
        mr      %r3, %r30
        li      %r4, 130
        li      %r5, 127
        li      %r6, 64
        call    ft_PlaySFX
        b       2f
1:      callback %r30, 0x21C4
2:      lwz     %r29, 0x19A4(%r30)
        b       .Lhitlag
.Lrecoil:
        lwz     %r0, 0x1918(%r30)
        cmpwi   %r0, 0
        beq     .Lattack_hit
        lfs     %f1, 0x191C(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        beq     1f
        lwz     %r0, 0x1A58(%r30)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 0x1A60(%r30)
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r31
        call    ftCommon_8007DB58
        mr      %r3, %r31
        call    ftCo_80099D9C
1:      lwz     %r29, 0x1918(%r30)
        b       .Lhitlag
.Lattack_hit:
        lwz     %r0, 0x1914(%r30)
        cmpwi   %r0, 0
        beq     .Lshield_contact
        callback %r30, 0x21C0
        lbz     %r0, 0x2073(%r30)
        lwz     %r29, 0x1914(%r30)
        cmplwi  %r0, 70
        bne     1f
        mr      %r3, %r30
        li      %r4, 14
        li      %r5, 0
        call    ftCommon_8007EBAC
        b       .Lhitlag
1:      mr      %r3, %r30
        mr      %r4, %r29
        call    ftCommon_8007EE0C
        b       .Lhitlag
.Lshield_contact:
        lwz     %r0, 0x1924(%r30)
        cmpwi   %r0, 0
        beq     .Lguard_reflect
        mr      %r29, %r0
        b       .Lhitlag
.Lguard_reflect:
        lwz     %r0, 0x1A3C(%r30)
        cmplwi  %r0, 0
        beq     .Lreflect
        mr      %r3, %r31
        call    ftCo_80098C9C
        b       .Lhitlag
.Lreflect:
        lfs     %f1, 0x1A2C(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        beq     .Labsorb
        callback %r30, 0x21C8
        b       .Lhitlag
.Labsorb:
        lfs     %f1, 0x1A40(%r30)
        fcmpo   %cr0, %f1, %f0
        beq     .Ldetect
        lwz     %r4, 4(%r30)
        lia     %r3, 0x803C1808
        slwi    %r0, %r4, 2
        lwzx    %r12, %r3, %r0
        cmplwi  %r12, 0
        beq     .Lhitlag
        mtlr    %r12
        mr      %r3, %r31
        blrl
        b       .Lhitlag
.Ldetect:
        lwz     %r0, 0x20AC(%r30)
        cmplwi  %r0, 0
        beq     .Lhitlag
        callback %r30, 0x21F4
        # damage without knockback, then hitlag
.Lhitlag:
        lfs2    %f0, NONE
        fcmpo   %cr0, %f30, %f0
        bne     .Lnotice
        lfs     %f30, 0x1838(%r30)
        fcmpo   %cr0, %f30, %f0
        beq     .Lnotice
        mr      %r3, %r30
        fmr     %f1, %f30
        call    Fighter_TakeDamage_8006CC7C
        single_to_int %r4, %f30, 40, %f0
        mr      %r3, %r30
        call    ftCommon_8007EA90
        mr      %r3, %r30
        call    ftPv_SpecialN_800F5C34
        mr      %r3, %r30
        call    ftCommon_800804FC
.Lnotice:
        mr      %r3, %r31
        call    ftCo_800C8D00
        cmpwi   %r29, 0
        bne     1f
        mr      %r3, %r30
        call    ftCo_80090718
        b       .Lrequest
1:      mr      %r3, %r29
        mr      %r4, %r28
        lfs     %f1, 0x1960(%r30)
        call    ftCommon_CalcHitlag
        stfs    %f1, 0x195C(%r30)
        lfs     %f1, 0x195C(%r30)
        lfs     %f0, 0x1964(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        stfs    %f0, 0x195C(%r30)
2:      lfs     %f1, 0x195C(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        ble     .Lrequest
        common  %r3
        lfs     %f0, 0x194(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        stfs    %f0, 0x195C(%r30)
3:      lbz     %r0, 0x221A(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 26, 26       # hitlag_hold
        stb     %r0, 0x221A(%r30)
        cmpwi   %r27, 1
        bne     4f
        lbz     %r0, 0x221A(%r30)
        rlwimi  %r0, %r3, 4, 27, 27       # hitlag_hold_callback
        stb     %r0, 0x221A(%r30)
4:      cmpwi   %r25, 1
        bne     5f
        lfs     %f0, 0x195C(%r30)
        stfs    %f0, 0x189C(%r30)
5:      lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 30, 31, 31      # hitlag_active
        bne     .Lrequest
        enter_hitlag .Lrequest
.Lrequest:
        lbz     %r0, 0x221A(%r30)
        rlwinm. %r0, %r0, 25, 31, 31      # hitlag_join_request
        bne     1f
        lfs     %f1, 0x1958(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        beq     .Lpush
1:      lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 30, 31, 31
        bne     2f
        enter_hitlag 2f
2:      lbz     %r0, 0x221A(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     3f
        lbz     %r0, 0x2219(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 0, 31, 31       # hitlag_wait_partner
        stb     %r0, 0x2219(%r30)
        lbz     %r0, 0x221A(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x221A(%r30)
        b       .Lpush
3:      lfs     %f1, 0x1958(%r30)
        lfs     %f0, 0x1954(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        stfs    %f1, 0x1954(%r30)
4:      lfs2    %f0, NONE
        stfs    %f0, 0x1958(%r30)
        # shield-contact push
.Lpush:
        lfs     %f1, 0x1928(%r30)
        lfs2    %f0, NONE
        fcmpo   %cr0, %f1, %f0
        beq     .Lclose
        common  %r3
        lfs     %f2, 0x3E0(%r3)
        lfs     %f3, 0x3E4(%r3)
        fmadds  %f1, %f1, %f2, %f3
        lfs     %f2, 0x192C(%r30)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        stfs    %f1, 0xF4(%r30)
        b       2f
1:      fneg    %f1, %f1
        stfs    %f1, 0xF4(%r30)
2:      mr      %r3, %r31
        call    ftCommon_8007E2A4
        # closing: every record of this frame cleared
.Lclose:
        lfs2    %f0, NONE
        li      %r0, 0
        stfs    %f0, 0x1838(%r30)
        stw     %r0, 0x183C(%r30)
        stw     %r0, 0x1828(%r30)
        stfs    %f0, 0x1850(%r30)
        stfs    %f0, 0x18A0(%r30)
        stw     %r0, 0x1840(%r30)
        stw     %r0, 0x1914(%r30)
        stw     %r0, 0x1918(%r30)
        stfs    %f0, 0x191C(%r30)
        stw     %r0, 0x20AC(%r30)
        lbz     %r3, 0x221C(%r30)
        rlwimi  %r3, %r0, 2, 29, 29       # hit_marker
        stb     %r3, 0x221C(%r30)
        stw     %r0, 0x1924(%r30)
        stfs    %f0, 0x1928(%r30)
        stw     %r0, 0x19A0(%r30)
        stw     %r0, 0x19A4(%r30)
        stw     %r0, 0x19A8(%r30)
        stw     %r0, 0x1A3C(%r30)
        stfs    %f0, 0x1A2C(%r30)
        stfs    %f0, 0x1A40(%r30)
        stw     %r0, 0x1A44(%r30)
        stw     %r0, 0x1A48(%r30)
        lfs2    %f1, UNIT
        stfs    %f1, 0x1960(%r30)
        stfs    %f0, 0x1964(%r30)
        stw     %r0, 0x1950(%r30)
        lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 31, 31, 31      # hitlag_active_prev
        beq     1f
        lwz     %r0, 0x18F4(%r30)
        cmplwi  %r0, 0
        beq     2f
1:      mr      %r3, %r31
        call    ftCo_800C2FD8
2:      mr      %r3, %r30
        call    ftCo_800A0DA4
.Lexit:
        lmw     %r25, 52(%r1)
        lfd     %f31, 88(%r1)
        lfd     %f30, 80(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr
        traps_to 0x8006D9AC
