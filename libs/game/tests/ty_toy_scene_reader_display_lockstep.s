# The trophy display build and its base copies at their guest addresses,
# written from their steps, each block at its own address.
        .text
        .globl  _Toy_80307BA0
_Toy_80307BA0:
        mflr    %r0
        lis     %r6, 0x8040
        stw     %r0, 4(%r1)
        lis     %r5, 0x804A
        subi    %r6, %r6, 8936
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r4
        stw     %r29, 28(%r1)
        addi    %r29, %r5, 10920
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        lwz     %r0, -18392(%r13)
        cmplwi  %r0, 0
        bne     L_80307C04
        .org    0x80307BE4 - 0x80307BA0
        addi    %r3, %r6, 324
        crclr   6
        addi    %r4, %r1, 16
        addi    %r5, %r6, 336
        li      %r6, 0
        bl      lbArchive_LoadSymbols
        .org    0x80307BFC - 0x80307BA0
        stw     %r3, -18392(%r13)
        b       L_80307C14
        .org    0x80307C04 - 0x80307BA0
L_80307C04:
        mr      %r3, %r0
        addi    %r4, %r6, 336
        bl      TUL_ArchiveGetPublicAddress
        .org    0x80307C10 - 0x80307BA0
        stw     %r3, 16(%r1)
        .org    0x80307C14 - 0x80307BA0
L_80307C14:
        lwz     %r3, 16(%r1)
        bl      TUL_JObjLoadJoint
        .org    0x80307C1C - 0x80307BA0
        mr      %r31, %r3
        mr      %r3, %r28
        mr      %r4, %r31
        bl      TUL_JObjAddChild
        .org    0x80307C2C - 0x80307BA0
        lwz     %r0, 4(%r29)
        cmplwi  %r0, 0
        beq     L_80307C40
        .org    0x80307C38 - 0x80307BA0
        li      %r0, 1
        b       L_80307C44
        .org    0x80307C40 - 0x80307BA0
L_80307C40:
        li      %r0, 0
        .org    0x80307C44 - 0x80307BA0
L_80307C44:
        stb     %r0, 14(%r29)
        cmplwi  %r31, 0
        lbz     %r0, 14(%r29)
        rlwinm  %r0, %r0, 2, 0, 29
        lis     %r3, 0x804A
        addi    %r3, %r3, 10920
        add     %r3, %r3, %r0
        stw     %r31, 4(%r3)
        bne     L_80307C78
        .org    0x80307C68 - 0x80307BA0
L_80307C68:
        addi    %r3, %r13, -23612
        li      %r4, 1114
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307C78 - 0x80307BA0
L_80307C78:
        lfs     %f1, 60(%r31)
        lfs     %f0, -7400(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 60(%r31)
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x200
        bne     L_80307CDC
        .org    0x80307C94 - 0x80307BA0
        cmplwi  %r31, 0
        beq     L_80307CDC
        .org    0x80307C9C - 0x80307BA0
        bne     L_80307CB0
        .org    0x80307CA0 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307CB0 - 0x80307BA0
L_80307CB0:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80307CCC
        .org    0x80307CC0 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80307CCC
        .org    0x80307CC8 - 0x80307BA0
        li      %r3, 1
        .org    0x80307CCC - 0x80307BA0
L_80307CCC:
        cmpwi   %r3, 0
        bne     L_80307CDC
        .org    0x80307CD4 - 0x80307BA0
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80307CDC - 0x80307BA0
L_80307CDC:
        li      %r4, 2
        stb     %r4, 17(%r29)
        li      %r0, 0
        li      %r3, 2
        stb     %r4, 16(%r29)
        li      %r4, 0
        stb     %r0, 15(%r29)
        bl      _Toy_80307F64
        .org    0x80307CFC - 0x80307BA0
        extsh   %r3, %r30
        li      %r4, 4
        bl      Toy_803060BC
        .org    0x80307D08 - 0x80307BA0
        fmr     %f31, %f1
        cmplwi  %r31, 0
        bne     L_80307D24
        .org    0x80307D14 - 0x80307BA0
L_80307D14:
        addi    %r3, %r13, -23612
        li      %r4, 776
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307D24 - 0x80307BA0
L_80307D24:
        stfs    %f31, 44(%r31)
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x200
        bne     L_80307D7C
        .org    0x80307D34 - 0x80307BA0
        cmplwi  %r31, 0
        beq     L_80307D7C
        .org    0x80307D3C - 0x80307BA0
        bne     L_80307D50
        .org    0x80307D40 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307D50 - 0x80307BA0
L_80307D50:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80307D6C
        .org    0x80307D60 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80307D6C
        .org    0x80307D68 - 0x80307BA0
        li      %r3, 1
        .org    0x80307D6C - 0x80307BA0
L_80307D6C:
        cmpwi   %r3, 0
        bne     L_80307D7C
        .org    0x80307D74 - 0x80307BA0
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80307D7C - 0x80307BA0
L_80307D7C:
        cmplwi  %r31, 0
        bne     L_80307D94
        .org    0x80307D84 - 0x80307BA0
L_80307D84:
        addi    %r3, %r13, -23612
        li      %r4, 791
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307D94 - 0x80307BA0
L_80307D94:
        stfs    %f31, 48(%r31)
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x200
        bne     L_80307DEC
        .org    0x80307DA4 - 0x80307BA0
        cmplwi  %r31, 0
        beq     L_80307DEC
        .org    0x80307DAC - 0x80307BA0
        bne     L_80307DC0
        .org    0x80307DB0 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307DC0 - 0x80307BA0
L_80307DC0:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80307DDC
        .org    0x80307DD0 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80307DDC
        .org    0x80307DD8 - 0x80307BA0
        li      %r3, 1
        .org    0x80307DDC - 0x80307BA0
L_80307DDC:
        cmpwi   %r3, 0
        bne     L_80307DEC
        .org    0x80307DE4 - 0x80307BA0
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80307DEC - 0x80307BA0
L_80307DEC:
        cmplwi  %r31, 0
        bne     L_80307E04
        .org    0x80307DF4 - 0x80307BA0
L_80307DF4:
        addi    %r3, %r13, -23612
        li      %r4, 806
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307E04 - 0x80307BA0
L_80307E04:
        stfs    %f31, 52(%r31)
        lwz     %r0, 20(%r31)
        andis.  %r0, %r0, 0x200
        bne     L_80307E5C
        .org    0x80307E14 - 0x80307BA0
        cmplwi  %r31, 0
        beq     L_80307E5C
        .org    0x80307E1C - 0x80307BA0
        bne     L_80307E30
        .org    0x80307E20 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80307E30 - 0x80307BA0
L_80307E30:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80307E4C
        .org    0x80307E40 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80307E4C
        .org    0x80307E48 - 0x80307BA0
        li      %r3, 1
        .org    0x80307E4C - 0x80307BA0
L_80307E4C:
        cmpwi   %r3, 0
        bne     L_80307E5C
        .org    0x80307E54 - 0x80307BA0
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80307E5C - 0x80307BA0
L_80307E5C:
        mr      %r3, %r31
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x803087F4 - 0x80307BA0
        .globl  Toy_803087F4
Toy_803087F4:
        mflr    %r0
        lis     %r4, 0x8040
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stfd    %f28, 136(%r1)
        stfd    %f27, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r27, %r3
        subi    %r30, %r4, 8936
        lwz     %r0, 20(%r27)
        lis     %r3, 0x804A
        addi    %r31, %r3, 10920
        cmplwi  %r0, 0
        bne     L_80308894
        .org    0x80308838 - 0x80307BA0
        lha     %r29, 16(%r27)
        mr      %r3, %r29
        bl      Toy_8030813C
        .org    0x80308844 - 0x80307BA0
        lwz     %r0, 20(%r27)
        mr      %r28, %r3
        cmplwi  %r0, 0
        beq     L_80308864
        .org    0x80308854 - 0x80307BA0
        mr      %r3, %r0
        bl      lbArchive_80016EFC
        .org    0x8030885C - 0x80307BA0
        li      %r0, 0
        stw     %r0, 20(%r27)
        .org    0x80308864 - 0x80307BA0
L_80308864:
        addi    %r0, %r28, 4
        crclr   6
        stw     %r0, 8(%r27)
        addi    %r0, %r28, 36
        addi    %r4, %r1, 12
        stw     %r0, 12(%r27)
        li      %r6, 0
        sth     %r29, 16(%r27)
        lwz     %r3, 8(%r27)
        lwz     %r5, 12(%r27)
        bl      lbArchive_LoadSymbols
        .org    0x80308890 - 0x80307BA0
        stw     %r3, 20(%r27)
        .org    0x80308894 - 0x80307BA0
L_80308894:
        lwz     %r3, 20(%r27)
        lwz     %r4, 12(%r27)
        bl      TUL_ArchiveGetPublicAddress
        .org    0x803088A0 - 0x80307BA0
        mr.     %r28, %r3
        beq     L_80308D80
        .org    0x803088A8 - 0x80307BA0
        lwz     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     L_803088C8
        .org    0x803088B4 - 0x80307BA0
        bl      TUL_GObjFree
        .org    0x803088B8 - 0x80307BA0
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r0, 8(%r31)
        stw     %r0, 4(%r31)
        .org    0x803088C8 - 0x80307BA0
L_803088C8:
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0
        bl      GObj_Create
        .org    0x803088D8 - 0x80307BA0
        stw     %r3, 0(%r31)
        lha     %r0, 16(%r27)
        sth     %r0, 12(%r31)
        bl      TUL_JObjAlloc
        .org    0x803088E8 - 0x80307BA0
        lha     %r4, 12(%r31)
        mr      %r29, %r3
        bl      _Toy_80307BA0
        .org    0x803088F4 - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjLoadJoint
        .org    0x803088FC - 0x80307BA0
        mr      %r28, %r3
        mr      %r3, %r29
        mr      %r4, %r28
        bl      TUL_JObjAddChild
        .org    0x8030890C - 0x80307BA0
        lbz     %r4, -15959(%r13)
        mr      %r5, %r29
        lwz     %r3, 0(%r31)
        bl      TUL_GObjObject_80390A70
        .org    0x8030891C - 0x80307BA0
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        lwz     %r3, 0(%r31)
        li      %r5, 57
        li      %r6, 0
        bl      GObj_SetupGXLink
        .org    0x80308934 - 0x80307BA0
L_80308934:
        lha     %r3, 12(%r31)
        li      %r4, 0
        bl      Toy_803060BC
        .org    0x80308940 - 0x80307BA0
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     L_8030895C
        .org    0x8030894C - 0x80307BA0
L_8030894C:
        addi    %r3, %r13, -23612
        li      %r4, 932
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x8030895C - 0x80307BA0
L_8030895C:
        stfs    %f27, 56(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_803089B4
        .org    0x8030896C - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_803089B4
        .org    0x80308974 - 0x80307BA0
        bne     L_80308988
        .org    0x80308978 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308988 - 0x80307BA0
L_80308988:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_803089A4
        .org    0x80308998 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_803089A4
        .org    0x803089A0 - 0x80307BA0
        li      %r3, 1
        .org    0x803089A4 - 0x80307BA0
L_803089A4:
        cmpwi   %r3, 0
        bne     L_803089B4
        .org    0x803089AC - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x803089B4 - 0x80307BA0
L_803089B4:
        lha     %r3, 12(%r31)
        li      %r4, 1
        bl      Toy_803060BC
        .org    0x803089C0 - 0x80307BA0
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     L_803089DC
        .org    0x803089CC - 0x80307BA0
L_803089CC:
        addi    %r3, %r13, -23612
        li      %r4, 947
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x803089DC - 0x80307BA0
L_803089DC:
        stfs    %f27, 60(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308A34
        .org    0x803089EC - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308A34
        .org    0x803089F4 - 0x80307BA0
        bne     L_80308A08
        .org    0x803089F8 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308A08 - 0x80307BA0
L_80308A08:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308A24
        .org    0x80308A18 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308A24
        .org    0x80308A20 - 0x80307BA0
        li      %r3, 1
        .org    0x80308A24 - 0x80307BA0
L_80308A24:
        cmpwi   %r3, 0
        bne     L_80308A34
        .org    0x80308A2C - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308A34 - 0x80307BA0
L_80308A34:
        lha     %r3, 12(%r31)
        li      %r4, 2
        bl      Toy_803060BC
        .org    0x80308A40 - 0x80307BA0
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     L_80308A5C
        .org    0x80308A4C - 0x80307BA0
L_80308A4C:
        addi    %r3, %r13, -23612
        li      %r4, 962
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308A5C - 0x80307BA0
L_80308A5C:
        stfs    %f27, 64(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308AB4
        .org    0x80308A6C - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308AB4
        .org    0x80308A74 - 0x80307BA0
        bne     L_80308A88
        .org    0x80308A78 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308A88 - 0x80307BA0
L_80308A88:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308AA4
        .org    0x80308A98 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308AA4
        .org    0x80308AA0 - 0x80307BA0
        li      %r3, 1
        .org    0x80308AA4 - 0x80307BA0
L_80308AA4:
        cmpwi   %r3, 0
        bne     L_80308AB4
        .org    0x80308AAC - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308AB4 - 0x80307BA0
L_80308AB4:
        lha     %r3, 12(%r31)
        li      %r4, 3
        bl      Toy_803060BC
        .org    0x80308AC0 - 0x80307BA0
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     L_80308ADC
        .org    0x80308ACC - 0x80307BA0
L_80308ACC:
        addi    %r3, %r13, -23612
        li      %r4, 776
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308ADC - 0x80307BA0
L_80308ADC:
        stfs    %f27, 44(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308B34
        .org    0x80308AEC - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308B34
        .org    0x80308AF4 - 0x80307BA0
        bne     L_80308B08
        .org    0x80308AF8 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308B08 - 0x80307BA0
L_80308B08:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308B24
        .org    0x80308B18 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308B24
        .org    0x80308B20 - 0x80307BA0
        li      %r3, 1
        .org    0x80308B24 - 0x80307BA0
L_80308B24:
        cmpwi   %r3, 0
        bne     L_80308B34
        .org    0x80308B2C - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308B34 - 0x80307BA0
L_80308B34:
        cmplwi  %r28, 0
        bne     L_80308B4C
        .org    0x80308B3C - 0x80307BA0
L_80308B3C:
        addi    %r3, %r13, -23612
        li      %r4, 791
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308B4C - 0x80307BA0
L_80308B4C:
        stfs    %f27, 48(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308BA4
        .org    0x80308B5C - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308BA4
        .org    0x80308B64 - 0x80307BA0
        bne     L_80308B78
        .org    0x80308B68 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308B78 - 0x80307BA0
L_80308B78:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308B94
        .org    0x80308B88 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308B94
        .org    0x80308B90 - 0x80307BA0
        li      %r3, 1
        .org    0x80308B94 - 0x80307BA0
L_80308B94:
        cmpwi   %r3, 0
        bne     L_80308BA4
        .org    0x80308B9C - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308BA4 - 0x80307BA0
L_80308BA4:
        cmplwi  %r28, 0
        bne     L_80308BBC
        .org    0x80308BAC - 0x80307BA0
L_80308BAC:
        addi    %r3, %r13, -23612
        li      %r4, 806
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308BBC - 0x80307BA0
L_80308BBC:
        stfs    %f27, 52(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308C14
        .org    0x80308BCC - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308C14
        .org    0x80308BD4 - 0x80307BA0
        bne     L_80308BE8
        .org    0x80308BD8 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308BE8 - 0x80307BA0
L_80308BE8:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308C04
        .org    0x80308BF8 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308C04
        .org    0x80308C00 - 0x80307BA0
        li      %r3, 1
        .org    0x80308C04 - 0x80307BA0
L_80308C04:
        cmpwi   %r3, 0
        bne     L_80308C14
        .org    0x80308C0C - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308C14 - 0x80307BA0
L_80308C14:
        lha     %r3, 12(%r31)
        li      %r4, 5
        bl      Toy_803060BC
        .org    0x80308C20 - 0x80307BA0
        lfs     %f0, -7412(%r2)
        cmplwi  %r28, 0
        fmuls   %f27, %f0, %f1
        bne     L_80308C40
        .org    0x80308C30 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 660
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308C40 - 0x80307BA0
L_80308C40:
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 2
        beq     L_80308C5C
        addi    %r3, %r13, -23612
        li      %r4, 661
        addi    %r5, %r30, 0x78C
        bl      __assert
        .org    0x80308C5C - 0x80307BA0
L_80308C5C:
        stfs    %f27, 32(%r28)
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x200
        bne     L_80308CB4
        .org    0x80308C6C - 0x80307BA0
        cmplwi  %r28, 0
        beq     L_80308CB4
        .org    0x80308C74 - 0x80307BA0
        bne     L_80308C88
        .org    0x80308C78 - 0x80307BA0
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
        .org    0x80308C88 - 0x80307BA0
L_80308C88:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        andis.  %r0, %r4, 0x80
        bne     L_80308CA4
        .org    0x80308C98 - 0x80307BA0
        andi.   %r0, %r4, 0x40
        beq     L_80308CA4
        .org    0x80308CA0 - 0x80307BA0
        li      %r3, 1
        .org    0x80308CA4 - 0x80307BA0
L_80308CA4:
        cmpwi   %r3, 0
        bne     L_80308CB4
        .org    0x80308CAC - 0x80307BA0
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .org    0x80308CB4 - 0x80307BA0
L_80308CB4:
        lwz     %r3, -18436(%r13)
        cmplwi  %r3, 0
        beq     L_80308D60
        .org    0x80308CC0 - 0x80307BA0
        bl      DevText_Erase
        .org    0x80308CC4 - 0x80307BA0
        lwz     %r3, -18436(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        .org    0x80308CD4 - 0x80307BA0
        lha     %r3, 12(%r31)
        li      %r4, 5
        bl      Toy_803060BC
        .org    0x80308CE0 - 0x80307BA0
        fmr     %f27, %f1
        lha     %r3, 12(%r31)
        li      %r4, 4
        bl      Toy_803060BC
        .org    0x80308CF0 - 0x80307BA0
        fmr     %f28, %f1
        lha     %r3, 12(%r31)
        li      %r4, 3
        bl      Toy_803060BC
        .org    0x80308D00 - 0x80307BA0
        fmr     %f29, %f1
        lha     %r3, 12(%r31)
        li      %r4, 2
        bl      Toy_803060BC
        .org    0x80308D10 - 0x80307BA0
        fmr     %f30, %f1
        lha     %r3, 12(%r31)
        li      %r4, 1
        bl      Toy_803060BC
        .org    0x80308D20 - 0x80307BA0
        fmr     %f31, %f1
        lha     %r3, 12(%r31)
        li      %r4, 0
        bl      Toy_803060BC
        .org    0x80308D30 - 0x80307BA0
        fmr     %f2, %f31
        addi    %r3, %r1, 16
        fmr     %f3, %f30
        addi    %r4, %r30, 1420
        fmr     %f4, %f29
        fmr     %f5, %f28
        fmr     %f6, %f27
        crset   6
        bl      sprintf
        .org    0x80308D54 - 0x80307BA0
        lwz     %r3, -18436(%r13)
        addi    %r4, %r1, 16
        bl      DevText_Print
        .org    0x80308D60 - 0x80307BA0
L_80308D60:
        mr      %r3, %r29
        lha     %r4, 12(%r31)
        bl      _Toy_80307BA0
        .org    0x80308D6C - 0x80307BA0
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        .org    0x80308D74 - 0x80307BA0
        li      %r0, 0
        stb     %r0, 14(%r31)
        b       L_80308D9C
        .org    0x80308D80 - 0x80307BA0
L_80308D80:
        addi    %r3, %r30, 1972
        crclr   6
        bl      OSReport
        .org    0x80308D8C - 0x80307BA0
        addi    %r3, %r13, -23640
        li      %r4, 3358
        addi    %r5, %r13, -23632
        bl      __assert
        .org    0x80308D9C - 0x80307BA0
L_80308D9C:
        lwz     %r3, 0(%r31)
        lmw     %r27, 108(%r1)
        lwz     %r0, 172(%r1)
        lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lfd     %f28, 136(%r1)
        lfd     %f27, 128(%r1)
        addi    %r1, %r1, 168
        mtlr    %r0
        blr
