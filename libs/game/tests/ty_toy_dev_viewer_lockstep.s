# The developer trophy viewer's proc at its guest address, written from its
# steps: the frame, the stick polls and dead zones, the hold-off, the Z poll,
# leaving for the trophy list, the transition dispatch, the frustum save and
# report with the close-up switch, turning and zooming while X is held, and
# the frame tail (light sets, view joints, the second controller's nudges,
# the orbit), moving the model while A is held, scaling it while B is held,
# the free view's language query, the orbit angles and browsing the trophy
# ring, each block at its own address.
# Nops pad a block that falls through to the next one's address.
        .globl  _Toy_8030B530
        .text
_Toy_8030B530:
        .org    0x0
B_0x8030B530:
        mflr %r0
        lis %r4, 0x804A
        stw %r0, 4(%r1)
        stwu %r1, -696(%r1)
        stfd %f31, 688(%r1)
        stfd %f30, 680(%r1)
        stfd %f29, 672(%r1)
        stfd %f28, 664(%r1)
        stfd %f27, 656(%r1)
        stmw %r21, 612(%r1)
        addi %r30, %r4, 9912
        mr %r31, %r3
        lis %r3, 0x8040
        subi %r29, %r3, 8936
        addi %r24, %r4, 10920
        lwz %r0, 0(%r24)
        lwz %r27, -18488(%r13)
        cmplwi %r0, 0
        lwz %r26, -18376(%r13)
        lwz %r28, 40(%r31)
        lwz %r25, -18380(%r13)
        beq B_0x8030E0E8
        .org    0x58
B_0x8030B588:
        li %r3, 0
        lwz %r5, 0(%r24)
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        lwz %r5, 40(%r5)
        lwz %r5, 16(%r5)
        mr %r23, %r5
        lwz %r22, 8(%r5)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B5CC
        .org    0x94
B_0x8030B5C4:
        fneg %f2, %f27
        b B_0x8030B5D0
        .org    0x9C
B_0x8030B5CC:
        fmr %f2, %f27
        .org    0xA0
B_0x8030B5D0:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0xA8
B_0x8030B5D8:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B5F8
        nop
        .org    0xC0
B_0x8030B5F0:
        fneg %f2, %f27
        b B_0x8030B5FC
        .org    0xC8
B_0x8030B5F8:
        fmr %f2, %f27
        .org    0xCC
B_0x8030B5FC:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0xD4
B_0x8030B604:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B624
        nop
        .org    0xEC
B_0x8030B61C:
        fneg %f2, %f27
        b B_0x8030B628
        .org    0xF4
B_0x8030B624:
        fmr %f2, %f27
        .org    0xF8
B_0x8030B628:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0x100
B_0x8030B630:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B650
        nop
        .org    0x118
B_0x8030B648:
        fneg %f2, %f27
        b B_0x8030B654
        .org    0x120
B_0x8030B650:
        fmr %f2, %f27
        .org    0x124
B_0x8030B654:
        fcmpo %cr0, %f2, %f0
        .org    0x128
B_0x8030B658:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B688
        nop
        .org    0x150
B_0x8030B680:
        fneg %f2, %f31
        b B_0x8030B68C
        .org    0x158
B_0x8030B688:
        fmr %f2, %f31
        .org    0x15C
B_0x8030B68C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B6A0
        .org    0x164
B_0x8030B694:
        li %r3, 0
        bl gm_801677E8
        .org    0x16C
B_0x8030B69C:
        b B_0x8030B744
        .org    0x170
B_0x8030B6A0:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B6C0
        nop
        .org    0x188
B_0x8030B6B8:
        fneg %f2, %f31
        b B_0x8030B6C4
        .org    0x190
B_0x8030B6C0:
        fmr %f2, %f31
        .org    0x194
B_0x8030B6C4:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B6D8
        .org    0x19C
B_0x8030B6CC:
        li %r3, 1
        bl gm_801677E8
        .org    0x1A4
B_0x8030B6D4:
        b B_0x8030B744
        .org    0x1A8
B_0x8030B6D8:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B6F8
        nop
        .org    0x1C0
B_0x8030B6F0:
        fneg %f2, %f31
        b B_0x8030B6FC
        .org    0x1C8
B_0x8030B6F8:
        fmr %f2, %f31
        .org    0x1CC
B_0x8030B6FC:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B710
        .org    0x1D4
B_0x8030B704:
        li %r3, 2
        bl gm_801677E8
        .org    0x1DC
B_0x8030B70C:
        b B_0x8030B744
        .org    0x1E0
B_0x8030B710:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B730
        nop
        .org    0x1F8
B_0x8030B728:
        fneg %f2, %f31
        b B_0x8030B734
        .org    0x200
B_0x8030B730:
        fmr %f2, %f31
        .org    0x204
B_0x8030B734:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B744
        .org    0x20C
B_0x8030B73C:
        li %r3, 3
        bl gm_801677E8
        .org    0x214
B_0x8030B744:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030B764
        .org    0x220
B_0x8030B750:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f27, %f0
        bge B_0x8030B764
        .org    0x22C
B_0x8030B75C:
        lfs %f30, -7432(%r2)
        b B_0x8030B7A8
        .org    0x234
B_0x8030B764:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030B778
        .org    0x240
B_0x8030B770:
        li %r0, 1
        b B_0x8030B77C
        .org    0x248
B_0x8030B778:
        li %r0, -1
        .org    0x24C
B_0x8030B77C:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f27
        fdivs %f30, %f1, %f0
        .org    0x278
B_0x8030B7A8:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030B7C8
        .org    0x284
B_0x8030B7B4:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f31, %f0
        bge B_0x8030B7C8
        .org    0x290
B_0x8030B7C0:
        lfs %f29, -7432(%r2)
        b B_0x8030B80C
        .org    0x298
B_0x8030B7C8:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030B7DC
        .org    0x2A4
B_0x8030B7D4:
        li %r0, 1
        b B_0x8030B7E0
        .org    0x2AC
B_0x8030B7DC:
        li %r0, -1
        .org    0x2B0
B_0x8030B7E0:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f31
        fdivs %f29, %f1, %f0
        .org    0x2DC
B_0x8030B80C:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B83C
        nop
        .org    0x304
B_0x8030B834:
        fneg %f2, %f27
        b B_0x8030B840
        .org    0x30C
B_0x8030B83C:
        fmr %f2, %f27
        .org    0x310
B_0x8030B840:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B854
        .org    0x318
B_0x8030B848:
        li %r3, 0
        bl gm_801677E8
        .org    0x320
B_0x8030B850:
        b B_0x8030B8F8
        .org    0x324
B_0x8030B854:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B874
        nop
        .org    0x33C
B_0x8030B86C:
        fneg %f2, %f27
        b B_0x8030B878
        .org    0x344
B_0x8030B874:
        fmr %f2, %f27
        .org    0x348
B_0x8030B878:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B88C
        .org    0x350
B_0x8030B880:
        li %r3, 1
        bl gm_801677E8
        .org    0x358
B_0x8030B888:
        b B_0x8030B8F8
        .org    0x35C
B_0x8030B88C:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B8AC
        nop
        .org    0x374
B_0x8030B8A4:
        fneg %f2, %f27
        b B_0x8030B8B0
        .org    0x37C
B_0x8030B8AC:
        fmr %f2, %f27
        .org    0x380
B_0x8030B8B0:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B8C4
        .org    0x388
B_0x8030B8B8:
        li %r3, 2
        bl gm_801677E8
        .org    0x390
B_0x8030B8C0:
        b B_0x8030B8F8
        .org    0x394
B_0x8030B8C4:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B8E4
        nop
        .org    0x3AC
B_0x8030B8DC:
        fneg %f2, %f27
        b B_0x8030B8E8
        .org    0x3B4
B_0x8030B8E4:
        fmr %f2, %f27
        .org    0x3B8
B_0x8030B8E8:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B8F8
        .org    0x3C0
B_0x8030B8F0:
        li %r3, 3
        bl gm_801677E8
        .org    0x3C8
B_0x8030B8F8:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B928
        nop
        .org    0x3F0
B_0x8030B920:
        fneg %f2, %f31
        b B_0x8030B92C
        .org    0x3F8
B_0x8030B928:
        fmr %f2, %f31
        .org    0x3FC
B_0x8030B92C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B940
        .org    0x404
B_0x8030B934:
        li %r3, 0
        bl gm_801677E8
        .org    0x40C
B_0x8030B93C:
        b B_0x8030B9E4
        .org    0x410
B_0x8030B940:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B960
        nop
        .org    0x428
B_0x8030B958:
        fneg %f2, %f31
        b B_0x8030B964
        .org    0x430
B_0x8030B960:
        fmr %f2, %f31
        .org    0x434
B_0x8030B964:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B978
        .org    0x43C
B_0x8030B96C:
        li %r3, 1
        bl gm_801677E8
        .org    0x444
B_0x8030B974:
        b B_0x8030B9E4
        .org    0x448
B_0x8030B978:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B998
        nop
        .org    0x460
B_0x8030B990:
        fneg %f2, %f31
        b B_0x8030B99C
        .org    0x468
B_0x8030B998:
        fmr %f2, %f31
        .org    0x46C
B_0x8030B99C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B9B0
        .org    0x474
B_0x8030B9A4:
        li %r3, 2
        bl gm_801677E8
        .org    0x47C
B_0x8030B9AC:
        b B_0x8030B9E4
        .org    0x480
B_0x8030B9B0:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B9D0
        nop
        .org    0x498
B_0x8030B9C8:
        fneg %f2, %f31
        b B_0x8030B9D4
        .org    0x4A0
B_0x8030B9D0:
        fmr %f2, %f31
        .org    0x4A4
B_0x8030B9D4:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B9E4
        .org    0x4AC
B_0x8030B9DC:
        li %r3, 3
        bl gm_801677E8
        .org    0x4B4
B_0x8030B9E4:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030BA04
        .org    0x4C0
B_0x8030B9F0:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f27, %f0
        bge B_0x8030BA04
        .org    0x4CC
B_0x8030B9FC:
        lfs %f28, -7432(%r2)
        b B_0x8030BA48
        .org    0x4D4
B_0x8030BA04:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030BA18
        .org    0x4E0
B_0x8030BA10:
        li %r0, 1
        b B_0x8030BA1C
        .org    0x4E8
B_0x8030BA18:
        li %r0, -1
        .org    0x4EC
B_0x8030BA1C:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f27
        fdivs %f28, %f1, %f0
        .org    0x518
B_0x8030BA48:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030BA68
        .org    0x524
B_0x8030BA54:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f31, %f0
        bge B_0x8030BA68
        .org    0x530
B_0x8030BA60:
        lfs %f31, -7432(%r2)
        b B_0x8030BAAC
        .org    0x538
B_0x8030BA68:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030BA7C
        .org    0x544
B_0x8030BA74:
        li %r0, 1
        b B_0x8030BA80
        .org    0x54C
B_0x8030BA7C:
        li %r0, -1
        .org    0x550
B_0x8030BA80:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f31
        fdivs %f31, %f1, %f0
        .org    0x57C
B_0x8030BAAC:
        lbz %r3, 96(%r27)
        extsb. %r0, %r3
        beq B_0x8030BAC4
        .org    0x588
B_0x8030BAB8:
        addi %r0, %r3, -1
        stb %r0, 96(%r27)
        b B_0x8030E0E8
        .org    0x594
B_0x8030BAC4:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BAF0
        nop
        .org    0x5B4
B_0x8030BAE4:
        li %r3, 0
        bl gm_801677E8
        .org    0x5BC
B_0x8030BAEC:
        b B_0x8030BB58
        .org    0x5C0
B_0x8030BAF0:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB14
        nop
        .org    0x5D8
B_0x8030BB08:
        li %r3, 1
        bl gm_801677E8
        .org    0x5E0
B_0x8030BB10:
        b B_0x8030BB58
        .org    0x5E4
B_0x8030BB14:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB38
        nop
        .org    0x5FC
B_0x8030BB2C:
        li %r3, 2
        bl gm_801677E8
        .org    0x604
B_0x8030BB34:
        b B_0x8030BB58
        .org    0x608
B_0x8030BB38:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB58
        nop
        .org    0x620
B_0x8030BB50:
        li %r3, 3
        bl gm_801677E8
        .org    0x628
B_0x8030BB58:
        andi. %r0, %r21, 0x0010
        beq B_0x8030BB8C
        .org    0x630
B_0x8030BB60:
        li %r3, 0
        bl lbAudioAx_80024030
        .org    0x638
B_0x8030BB68:
        lbz %r0, 97(%r27)
        extsb. %r0, %r0
        bne B_0x8030BB8C
        .org    0x644
B_0x8030BB74:
        li %r3, 1
        bl Toy_80310660
        .org    0x64C
B_0x8030BB7C:
        mr %r3, %r31
        bl TUL_GObj_80390CD4
        .org    0x654
B_0x8030BB84:
        bl tyList_803147C4
        .org    0x658
B_0x8030BB88:
        b B_0x8030E0E8
        .org    0x65C
B_0x8030BB8C:
        lbz %r0, 97(%r27)
        extsb %r0, %r0
        cmpwi %r0, 1
        bne B_0x8030BBA8
        .org    0x66C
B_0x8030BB9C:
        mr %r3, %r28
        bl _Toy_80308F04
        .org    0x674
B_0x8030BBA4:
        b B_0x8030E0E8
        .org    0x678
B_0x8030BBA8:
        cmpwi %r0, 3
        bne B_0x8030BBBC
        .org    0x680
B_0x8030BBB0:
        mr %r3, %r28
        bl _Toy_80308F04
        .org    0x688
B_0x8030BBB8:
        b B_0x8030E0E8
        .org    0x68C
B_0x8030BBBC:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BBE8
        nop
        .org    0x6AC
B_0x8030BBDC:
        li %r3, 0
        bl gm_801677E8
        .org    0x6B4
B_0x8030BBE4:
        b B_0x8030BC50
        .org    0x6B8
B_0x8030BBE8:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC0C
        nop
        .org    0x6D0
B_0x8030BC00:
        li %r3, 1
        bl gm_801677E8
        .org    0x6D8
B_0x8030BC08:
        b B_0x8030BC50
        .org    0x6DC
B_0x8030BC0C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC30
        nop
        .org    0x6F4
B_0x8030BC24:
        li %r3, 2
        bl gm_801677E8
        .org    0x6FC
B_0x8030BC2C:
        b B_0x8030BC50
        .org    0x700
B_0x8030BC30:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC50
        nop
        .org    0x718
B_0x8030BC48:
        li %r3, 3
        bl gm_801677E8
        .org    0x720
B_0x8030BC50:
        andi. %r0, %r21, 0x0400
        beq B_0x8030BDD8
        .org    0x728
B_0x8030BC58:
        mr %r3, %r28
        bl TUL_CObjGetTop
        .org    0x730
B_0x8030BC60:
        stfs %f1, -18464(%r13)
        mr %r3, %r28
        bl TUL_CObjGetBottom
        .org    0x73C
B_0x8030BC6C:
        stfs %f1, -18460(%r13)
        mr %r3, %r28
        bl TUL_CObjGetRight
        .org    0x748
B_0x8030BC78:
        stfs %f1, -18456(%r13)
        mr %r3, %r28
        bl TUL_CObjGetLeft
        .org    0x754
B_0x8030BC84:
        li %r3, 0
        stfs %f1, -18452(%r13)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCB4
        .org    0x778
B_0x8030BCA8:
        li %r3, 0
        bl gm_801677E8
        .org    0x780
B_0x8030BCB0:
        b B_0x8030BD1C
        .org    0x784
B_0x8030BCB4:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCD8
        nop
        .org    0x79C
B_0x8030BCCC:
        li %r3, 1
        bl gm_801677E8
        .org    0x7A4
B_0x8030BCD4:
        b B_0x8030BD1C
        .org    0x7A8
B_0x8030BCD8:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCFC
        nop
        .org    0x7C0
B_0x8030BCF0:
        li %r3, 2
        bl gm_801677E8
        .org    0x7C8
B_0x8030BCF8:
        b B_0x8030BD1C
        .org    0x7CC
B_0x8030BCFC:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BD1C
        nop
        .org    0x7E4
B_0x8030BD14:
        li %r3, 3
        bl gm_801677E8
        .org    0x7EC
B_0x8030BD1C:
        crclr 6
        mr %r4, %r21
        addi %r3, %r29, 2144
        bl OSReport
        .org    0x7FC
B_0x8030BD2C:
        li %r31, 0
        stw %r31, 92(%r27)
        lbz %r3, 97(%r27)
        extsb. %r0, %r3
        bne B_0x8030BD78
        .org    0x810
B_0x8030BD40:
        lwz %r3, 0(%r27)
        lis %r4, 0x0048
        li %r0, 1
        stw %r31, 36(%r3)
        stw %r4, 32(%r3)
        lwz %r3, 4(%r27)
        stw %r31, 36(%r3)
        stw %r31, 32(%r3)
        lwz %r3, 12(%r27)
        stw %r31, 36(%r3)
        stw %r31, 32(%r3)
        stb %r0, 97(%r27)
        stw %r31, 92(%r27)
        b B_0x8030E0E8
        .org    0x848
B_0x8030BD78:
        extsb %r0, %r3
        cmpwi %r0, 2
        bne B_0x8030BDD8
        .org    0x854
B_0x8030BD84:
        stw %r31, 92(%r27)
        li %r3, 0
        bl _Toy_80307828
        .org    0x860
B_0x8030BD90:
        lwz %r3, 0(%r27)
        lis %r4, 0x5048
        lis %r6, 0x8000
        stw %r31, 36(%r3)
        lis %r5, 0x4000
        li %r0, 3
        stw %r4, 32(%r3)
        li %r3, 0
        lwz %r4, 4(%r27)
        stw %r3, 36(%r4)
        stw %r6, 32(%r4)
        lwz %r4, 12(%r27)
        stw %r3, 36(%r4)
        stw %r5, 32(%r4)
        stw %r3, 92(%r27)
        stb %r0, 97(%r27)
        bl lbAudioAx_80024030
        .org    0x8A4
B_0x8030BDD4:
        b B_0x8030E0E8
        .org    0x8A8
B_0x8030BDD8:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BE04
        nop
        .org    0x8C8
B_0x8030BDF8:
        li %r3, 0
        bl gm_801677E8
        .org    0x8D0
B_0x8030BE00:
        b B_0x8030BE6C
        .org    0x8D4
B_0x8030BE04:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BE28
        nop
        .org    0x8EC
B_0x8030BE1C:
        li %r3, 1
        bl gm_801677E8
        .org    0x8F4
B_0x8030BE24:
        b B_0x8030BE6C
        .org    0x8F8
B_0x8030BE28:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BE4C
        nop
        .org    0x910
B_0x8030BE40:
        li %r3, 2
        bl gm_801677E8
        .org    0x918
B_0x8030BE48:
        b B_0x8030BE6C
        .org    0x91C
B_0x8030BE4C:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BE6C
        nop
        .org    0x934
B_0x8030BE64:
        li %r3, 3
        bl gm_801677E8
        .org    0x93C
B_0x8030BE6C:
        andi. %r0, %r21, 0x0400
        beq B_0x8030C0D4
        .org    0x944
B_0x8030BE74:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BEA0
        nop
        .org    0x964
B_0x8030BE94:
        li %r3, 0
        bl gm_801677E8
        .org    0x96C
B_0x8030BE9C:
        b B_0x8030BF08
        .org    0x970
B_0x8030BEA0:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BEC4
        nop
        .org    0x988
B_0x8030BEB8:
        li %r3, 1
        bl gm_801677E8
        .org    0x990
B_0x8030BEC0:
        b B_0x8030BF08
        .org    0x994
B_0x8030BEC4:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BEE8
        nop
        .org    0x9AC
B_0x8030BEDC:
        li %r3, 2
        bl gm_801677E8
        .org    0x9B4
B_0x8030BEE4:
        b B_0x8030BF08
        .org    0x9B8
B_0x8030BEE8:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BF08
        nop
        .org    0x9D0
B_0x8030BF00:
        li %r3, 3
        bl gm_801677E8
        .org    0x9D8
B_0x8030BF08:
        andi. %r0, %r21, 0x0002
        beq B_0x8030BF1C
        .org    0x9E0
B_0x8030BF10:
        lfs %f30, -7228(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0x9EC
B_0x8030BF1C:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BF48
        nop
        .org    0xA0C
B_0x8030BF3C:
        li %r3, 0
        bl gm_801677E8
        .org    0xA14
B_0x8030BF44:
        b B_0x8030BFB0
        .org    0xA18
B_0x8030BF48:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BF6C
        nop
        .org    0xA30
B_0x8030BF60:
        li %r3, 1
        bl gm_801677E8
        .org    0xA38
B_0x8030BF68:
        b B_0x8030BFB0
        .org    0xA3C
B_0x8030BF6C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BF90
        nop
        .org    0xA54
B_0x8030BF84:
        li %r3, 2
        bl gm_801677E8
        .org    0xA5C
B_0x8030BF8C:
        b B_0x8030BFB0
        .org    0xA60
B_0x8030BF90:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030BFB0
        nop
        .org    0xA78
B_0x8030BFA8:
        li %r3, 3
        bl gm_801677E8
        .org    0xA80
B_0x8030BFB0:
        andi. %r0, %r21, 0x0001
        beq B_0x8030BFC4
        .org    0xA88
B_0x8030BFB8:
        lfs %f30, -7156(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0xA94
B_0x8030BFC4:
        cmplwi %r22, 0
        bne B_0x8030BFDC
        .org    0xA9C
B_0x8030BFCC:
        addi %r3, %r13, -23612
        li %r4, 1041
        addi %r5, %r13, -23604
        bl __assert
        .org    0xAAC
B_0x8030BFDC:
        lfs %f1, -7412(%r2)
        lfs %f0, 32(%r22)
        fmadds %f0, %f1, %f30, %f0
        stfs %f0, 32(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C040
        .org    0xAC8
B_0x8030BFF8:
        cmplwi %r22, 0
        beq B_0x8030C040
        .org    0xAD0
B_0x8030C000:
        bne B_0x8030C014
        .org    0xAD4
B_0x8030C004:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0xAE4
B_0x8030C014:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C030
        .org    0xAF4
B_0x8030C024:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C030
        .org    0xAFC
B_0x8030C02C:
        li %r3, 1
        .org    0xB00
B_0x8030C030:
        cmpwi %r3, 0
        bne B_0x8030C040
        .org    0xB08
B_0x8030C038:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0xB10
B_0x8030C040:
        cmplwi %r22, 0
        bne B_0x8030C058
        .org    0xB18
B_0x8030C048:
        addi %r3, %r13, -23612
        li %r4, 730
        addi %r5, %r13, -23604
        bl __assert
        .org    0xB28
B_0x8030C058:
        lfs %f1, 32(%r22)
        li %r4, 5
        lfs %f0, -7152(%r2)
        lha %r3, 12(%r24)
        fmuls %f1, %f0, %f1
        bl _Toy_803062EC
        .org    0xB40
B_0x8030C070:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f29, %f0
        bge B_0x8030C084
        .org    0xB4C
B_0x8030C07C:
        fneg %f1, %f29
        b B_0x8030C088
        .org    0xB54
B_0x8030C084:
        fmr %f1, %f29
        .org    0xB58
B_0x8030C088:
        lfs %f0, -7236(%r2)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D808
        .org    0xB64
B_0x8030C094:
        lfs %f0, -7200(%r2)
        lfs %f1, 32(%r27)
        fmuls %f0, %f0, %f29
        fnmsubs %f0, %f1, %f0, %f1
        stfs %f0, 32(%r27)
        lfs %f1, 32(%r27)
        lfs %f0, -7192(%r2)
        fcmpo %cr0, %f1, %f0
        bge B_0x8030C0BC
        .org    0xB88
B_0x8030C0B8:
        stfs %f0, 32(%r27)
        .org    0xB8C
B_0x8030C0BC:
        lfs %f1, 32(%r27)
        lfs %f0, -7188(%r2)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D808
        .org    0xB9C
B_0x8030C0CC:
        stfs %f0, 32(%r27)
        b B_0x8030D808
        .org    0xBA4
B_0x8030C0D4:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C100
        nop
        .org    0xBC4
B_0x8030C0F4:
        li %r3, 0
        bl gm_801677E8
        .org    0xBCC
B_0x8030C0FC:
        b B_0x8030C168
        .org    0xBD0
B_0x8030C100:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C124
        nop
        .org    0xBE8
B_0x8030C118:
        li %r3, 1
        bl gm_801677E8
        .org    0xBF0
B_0x8030C120:
        b B_0x8030C168
        .org    0xBF4
B_0x8030C124:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C148
        nop
        .org    0xC0C
B_0x8030C13C:
        li %r3, 2
        bl gm_801677E8
        .org    0xC14
B_0x8030C144:
        b B_0x8030C168
        .org    0xC18
B_0x8030C148:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C168
        nop
        .org    0xC30
B_0x8030C160:
        li %r3, 3
        bl gm_801677E8
        .org    0xC38
B_0x8030C168:
        andi. %r0, %r21, 0x0100
        beq B_0x8030C77C
        .org    0xC40
B_0x8030C170:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C19C
        nop
        .org    0xC60
B_0x8030C190:
        li %r3, 0
        bl gm_801677E8
        .org    0xC68
B_0x8030C198:
        b B_0x8030C204
        .org    0xC6C
B_0x8030C19C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C1C0
        nop
        .org    0xC84
B_0x8030C1B4:
        li %r3, 1
        bl gm_801677E8
        .org    0xC8C
B_0x8030C1BC:
        b B_0x8030C204
        .org    0xC90
B_0x8030C1C0:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C1E4
        nop
        .org    0xCA8
B_0x8030C1D8:
        li %r3, 2
        bl gm_801677E8
        .org    0xCB0
B_0x8030C1E0:
        b B_0x8030C204
        .org    0xCB4
B_0x8030C1E4:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C204
        nop
        .org    0xCCC
B_0x8030C1FC:
        li %r3, 3
        bl gm_801677E8
        .org    0xCD4
B_0x8030C204:
        andi. %r0, %r21, 0x0002
        beq B_0x8030C218
        .org    0xCDC
B_0x8030C20C:
        lfs %f30, -7424(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0xCE8
B_0x8030C218:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C244
        nop
        .org    0xD08
B_0x8030C238:
        li %r3, 0
        bl gm_801677E8
        .org    0xD10
B_0x8030C240:
        b B_0x8030C2AC
        .org    0xD14
B_0x8030C244:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C268
        nop
        .org    0xD2C
B_0x8030C25C:
        li %r3, 1
        bl gm_801677E8
        .org    0xD34
B_0x8030C264:
        b B_0x8030C2AC
        .org    0xD38
B_0x8030C268:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C28C
        nop
        .org    0xD50
B_0x8030C280:
        li %r3, 2
        bl gm_801677E8
        .org    0xD58
B_0x8030C288:
        b B_0x8030C2AC
        .org    0xD5C
B_0x8030C28C:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C2AC
        nop
        .org    0xD74
B_0x8030C2A4:
        li %r3, 3
        bl gm_801677E8
        .org    0xD7C
B_0x8030C2AC:
        andi. %r0, %r21, 0x0001
        beq B_0x8030C2C0
        .org    0xD84
B_0x8030C2B4:
        lfs %f30, -7148(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0xD90
B_0x8030C2C0:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C2EC
        nop
        .org    0xDB0
B_0x8030C2E0:
        li %r3, 0
        bl gm_801677E8
        .org    0xDB8
B_0x8030C2E8:
        b B_0x8030C354
        .org    0xDBC
B_0x8030C2EC:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C310
        nop
        .org    0xDD4
B_0x8030C304:
        li %r3, 1
        bl gm_801677E8
        .org    0xDDC
B_0x8030C30C:
        b B_0x8030C354
        .org    0xDE0
B_0x8030C310:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C334
        nop
        .org    0xDF8
B_0x8030C328:
        li %r3, 2
        bl gm_801677E8
        .org    0xE00
B_0x8030C330:
        b B_0x8030C354
        .org    0xE04
B_0x8030C334:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C354
        nop
        .org    0xE1C
B_0x8030C34C:
        li %r3, 3
        bl gm_801677E8
        .org    0xE24
B_0x8030C354:
        andi. %r0, %r21, 0x0008
        beq B_0x8030C368
        .org    0xE2C
B_0x8030C35C:
        lfs %f29, -7424(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0xE38
B_0x8030C368:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C394
        nop
        .org    0xE58
B_0x8030C388:
        li %r3, 0
        bl gm_801677E8
        .org    0xE60
B_0x8030C390:
        b B_0x8030C3FC
        .org    0xE64
B_0x8030C394:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C3B8
        nop
        .org    0xE7C
B_0x8030C3AC:
        li %r3, 1
        bl gm_801677E8
        .org    0xE84
B_0x8030C3B4:
        b B_0x8030C3FC
        .org    0xE88
B_0x8030C3B8:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C3DC
        nop
        .org    0xEA0
B_0x8030C3D0:
        li %r3, 2
        bl gm_801677E8
        .org    0xEA8
B_0x8030C3D8:
        b B_0x8030C3FC
        .org    0xEAC
B_0x8030C3DC:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C3FC
        nop
        .org    0xEC4
B_0x8030C3F4:
        li %r3, 3
        bl gm_801677E8
        .org    0xECC
B_0x8030C3FC:
        andi. %r0, %r21, 0x0004
        beq B_0x8030C410
        .org    0xED4
B_0x8030C404:
        lfs %f29, -7148(%r2)
        li %r0, 8
        stb %r0, 96(%r27)
        .org    0xEE0
B_0x8030C410:
        fmr %f1, %f29
        fmr %f2, %f30
        bl lb_8000D008
        .org    0xEEC
B_0x8030C41C:
        lfs %f2, 24(%r27)
        fmr %f27, %f1
        lfs %f0, -7144(%r2)
        fcmpo %cr0, %f2, %f0
        bge B_0x8030C5D8
        .org    0xF00
B_0x8030C430:
        stfs %f30, 480(%r1)
        lfs %f0, -7236(%r2)
        lwz %r0, 480(%r1)
        clrlwi %r0, %r0, 1
        stw %r0, 480(%r1)
        lfs %f1, 480(%r1)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030C500
        .org    0xF20
B_0x8030C450:
        fmr %f1, %f27
        bl cosf
        .org    0xF28
B_0x8030C458:
        lfs %f0, -7228(%r2)
        cmplwi %r22, 0
        fmuls %f30, %f0, %f1
        bne B_0x8030C478
        .org    0xF38
B_0x8030C468:
        addi %r3, %r13, -23612
        li %r4, 1102
        addi %r5, %r13, -23604
        bl __assert
        .org    0xF48
B_0x8030C478:
        lfs %f0, 56(%r22)
        fadds %f0, %f0, %f30
        stfs %f0, 56(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C4D8
        .org    0xF60
B_0x8030C490:
        cmplwi %r22, 0
        beq B_0x8030C4D8
        .org    0xF68
B_0x8030C498:
        bne B_0x8030C4AC
        .org    0xF6C
B_0x8030C49C:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0xF7C
B_0x8030C4AC:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C4C8
        .org    0xF8C
B_0x8030C4BC:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C4C8
        .org    0xF94
B_0x8030C4C4:
        li %r3, 1
        .org    0xF98
B_0x8030C4C8:
        cmpwi %r3, 0
        bne B_0x8030C4D8
        .org    0xFA0
B_0x8030C4D0:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0xFA8
B_0x8030C4D8:
        cmplwi %r22, 0
        bne B_0x8030C4F0
        .org    0xFB0
B_0x8030C4E0:
        addi %r3, %r13, -23612
        li %r4, 993
        addi %r5, %r13, -23604
        bl __assert
        .org    0xFC0
B_0x8030C4F0:
        lfs %f1, 56(%r22)
        li %r4, 0
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0xFD0
B_0x8030C500:
        stfs %f29, 476(%r1)
        lfs %f0, -7236(%r2)
        lwz %r0, 476(%r1)
        clrlwi %r0, %r0, 1
        stw %r0, 476(%r1)
        lfs %f1, 476(%r1)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D808
        .org    0xFF0
B_0x8030C520:
        fmr %f1, %f27
        bl sinf
        .org    0xFF8
B_0x8030C528:
        fneg %f0, %f1
        lfs %f1, -7228(%r2)
        cmplwi %r22, 0
        fmuls %f27, %f1, %f0
        bne B_0x8030C54C
        .org    0x100C
B_0x8030C53C:
        addi %r3, %r13, -23612
        li %r4, 1126
        addi %r5, %r13, -23604
        bl __assert
        .org    0x101C
B_0x8030C54C:
        lfs %f0, 64(%r22)
        fadds %f0, %f0, %f27
        stfs %f0, 64(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C5AC
        .org    0x1034
B_0x8030C564:
        cmplwi %r22, 0
        beq B_0x8030C5AC
        .org    0x103C
B_0x8030C56C:
        bne B_0x8030C580
        .org    0x1040
B_0x8030C570:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1050
B_0x8030C580:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C59C
        .org    0x1060
B_0x8030C590:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C59C
        .org    0x1068
B_0x8030C598:
        li %r3, 1
        .org    0x106C
B_0x8030C59C:
        cmpwi %r3, 0
        bne B_0x8030C5AC
        .org    0x1074
B_0x8030C5A4:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x107C
B_0x8030C5AC:
        cmplwi %r22, 0
        bne B_0x8030C5C4
        .org    0x1084
B_0x8030C5B4:
        addi %r3, %r13, -23612
        li %r4, 1019
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1094
B_0x8030C5C4:
        lfs %f1, 64(%r22)
        li %r4, 2
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x10A4
B_0x8030C5D4:
        b B_0x8030D808
        .org    0x10A8
B_0x8030C5D8:
        stfs %f30, 472(%r1)
        lfs %f0, -7236(%r2)
        lwz %r0, 472(%r1)
        clrlwi %r0, %r0, 1
        stw %r0, 472(%r1)
        lfs %f1, 472(%r1)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030C6A8
        .org    0x10C8
B_0x8030C5F8:
        fmr %f1, %f27
        bl cosf
        .org    0x10D0
B_0x8030C600:
        lfs %f0, -7228(%r2)
        cmplwi %r22, 0
        fmuls %f30, %f0, %f1
        bne B_0x8030C620
        .org    0x10E0
B_0x8030C610:
        addi %r3, %r13, -23612
        li %r4, 1102
        addi %r5, %r13, -23604
        bl __assert
        .org    0x10F0
B_0x8030C620:
        lfs %f0, 56(%r22)
        fadds %f0, %f0, %f30
        stfs %f0, 56(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C680
        .org    0x1108
B_0x8030C638:
        cmplwi %r22, 0
        beq B_0x8030C680
        .org    0x1110
B_0x8030C640:
        bne B_0x8030C654
        .org    0x1114
B_0x8030C644:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1124
B_0x8030C654:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C670
        .org    0x1134
B_0x8030C664:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C670
        .org    0x113C
B_0x8030C66C:
        li %r3, 1
        .org    0x1140
B_0x8030C670:
        cmpwi %r3, 0
        bne B_0x8030C680
        .org    0x1148
B_0x8030C678:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x1150
B_0x8030C680:
        cmplwi %r22, 0
        bne B_0x8030C698
        .org    0x1158
B_0x8030C688:
        addi %r3, %r13, -23612
        li %r4, 993
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1168
B_0x8030C698:
        lfs %f1, 56(%r22)
        li %r4, 0
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x1178
B_0x8030C6A8:
        stfs %f29, 468(%r1)
        lfs %f0, -7236(%r2)
        lwz %r0, 468(%r1)
        clrlwi %r0, %r0, 1
        stw %r0, 468(%r1)
        lfs %f1, 468(%r1)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D808
        .org    0x1198
B_0x8030C6C8:
        fmr %f1, %f27
        bl sinf
        .org    0x11A0
B_0x8030C6D0:
        lfs %f0, -7228(%r2)
        cmplwi %r22, 0
        fmuls %f27, %f0, %f1
        bne B_0x8030C6F0
        .org    0x11B0
B_0x8030C6E0:
        addi %r3, %r13, -23612
        li %r4, 1114
        addi %r5, %r13, -23604
        bl __assert
        .org    0x11C0
B_0x8030C6F0:
        lfs %f0, 60(%r22)
        fadds %f0, %f0, %f27
        stfs %f0, 60(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C750
        .org    0x11D8
B_0x8030C708:
        cmplwi %r22, 0
        beq B_0x8030C750
        .org    0x11E0
B_0x8030C710:
        bne B_0x8030C724
        .org    0x11E4
B_0x8030C714:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x11F4
B_0x8030C724:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C740
        .org    0x1204
B_0x8030C734:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C740
        .org    0x120C
B_0x8030C73C:
        li %r3, 1
        .org    0x1210
B_0x8030C740:
        cmpwi %r3, 0
        bne B_0x8030C750
        .org    0x1218
B_0x8030C748:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x1220
B_0x8030C750:
        cmplwi %r22, 0
        bne B_0x8030C768
        .org    0x1228
B_0x8030C758:
        addi %r3, %r13, -23612
        li %r4, 1006
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1238
B_0x8030C768:
        lfs %f1, 60(%r22)
        li %r4, 1
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x1248
B_0x8030C778:
        b B_0x8030D808
        .org    0x124C
B_0x8030C77C:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C7A8
        nop
        .org    0x126C
B_0x8030C79C:
        li %r3, 0
        bl gm_801677E8
        .org    0x1274
B_0x8030C7A4:
        b B_0x8030C810
        .org    0x1278
B_0x8030C7A8:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C7CC
        nop
        .org    0x1290
B_0x8030C7C0:
        li %r3, 1
        bl gm_801677E8
        .org    0x1298
B_0x8030C7C8:
        b B_0x8030C810
        .org    0x129C
B_0x8030C7CC:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C7F0
        nop
        .org    0x12B4
B_0x8030C7E4:
        li %r3, 2
        bl gm_801677E8
        .org    0x12BC
B_0x8030C7EC:
        b B_0x8030C810
        .org    0x12C0
B_0x8030C7F0:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C810
        nop
        .org    0x12D8
B_0x8030C808:
        li %r3, 3
        bl gm_801677E8
        .org    0x12E0
B_0x8030C810:
        andi. %r0, %r21, 0x0200
        beq B_0x8030D4C8
        .org    0x12E8
B_0x8030C818:
        lfs %f0, -7236(%r2)
        fcmpo %cr0, %f29, %f0
        bgt B_0x8030C8C0
        .org    0x12F4
B_0x8030C824:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C850
        nop
        .org    0x1314
B_0x8030C844:
        li %r3, 0
        bl gm_801677E8
        .org    0x131C
B_0x8030C84C:
        b B_0x8030C8B8
        .org    0x1320
B_0x8030C850:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C874
        nop
        .org    0x1338
B_0x8030C868:
        li %r3, 1
        bl gm_801677E8
        .org    0x1340
B_0x8030C870:
        b B_0x8030C8B8
        .org    0x1344
B_0x8030C874:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C898
        nop
        .org    0x135C
B_0x8030C88C:
        li %r3, 2
        bl gm_801677E8
        .org    0x1364
B_0x8030C894:
        b B_0x8030C8B8
        .org    0x1368
B_0x8030C898:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030C8B8
        nop
        .org    0x1380
B_0x8030C8B0:
        li %r3, 3
        bl gm_801677E8
        .org    0x1388
B_0x8030C8B8:
        andi. %r0, %r21, 0x0008
        beq B_0x8030CB04
        .org    0x1390
B_0x8030C8C0:
        cmplwi %r22, 0
        bne B_0x8030C8D8
        .org    0x1398
B_0x8030C8C8:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x13A8
B_0x8030C8D8:
        lfs %f1, 44(%r22)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C93C
        .org    0x13C4
B_0x8030C8F4:
        cmplwi %r22, 0
        beq B_0x8030C93C
        .org    0x13CC
B_0x8030C8FC:
        bne B_0x8030C910
        .org    0x13D0
B_0x8030C900:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x13E0
B_0x8030C910:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C92C
        .org    0x13F0
B_0x8030C920:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C92C
        .org    0x13F8
B_0x8030C928:
        li %r3, 1
        .org    0x13FC
B_0x8030C92C:
        cmpwi %r3, 0
        bne B_0x8030C93C
        .org    0x1404
B_0x8030C934:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x140C
B_0x8030C93C:
        cmplwi %r22, 0
        bne B_0x8030C954
        .org    0x1414
B_0x8030C944:
        addi %r3, %r13, -23612
        li %r4, 1077
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1424
B_0x8030C954:
        lfs %f1, 48(%r22)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 48(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030C9B8
        .org    0x1440
B_0x8030C970:
        cmplwi %r22, 0
        beq B_0x8030C9B8
        .org    0x1448
B_0x8030C978:
        bne B_0x8030C98C
        .org    0x144C
B_0x8030C97C:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x145C
B_0x8030C98C:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030C9A8
        .org    0x146C
B_0x8030C99C:
        andi. %r0, %r4, 0x0040
        beq B_0x8030C9A8
        .org    0x1474
B_0x8030C9A4:
        li %r3, 1
        .org    0x1478
B_0x8030C9A8:
        cmpwi %r3, 0
        bne B_0x8030C9B8
        .org    0x1480
B_0x8030C9B0:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x1488
B_0x8030C9B8:
        cmplwi %r22, 0
        bne B_0x8030C9D0
        .org    0x1490
B_0x8030C9C0:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x14A0
B_0x8030C9D0:
        lfs %f1, 52(%r22)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CA34
        .org    0x14BC
B_0x8030C9EC:
        cmplwi %r22, 0
        beq B_0x8030CA34
        .org    0x14C4
B_0x8030C9F4:
        bne B_0x8030CA08
        .org    0x14C8
B_0x8030C9F8:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x14D8
B_0x8030CA08:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CA24
        .org    0x14E8
B_0x8030CA18:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CA24
        .org    0x14F0
B_0x8030CA20:
        li %r3, 1
        .org    0x14F4
B_0x8030CA24:
        cmpwi %r3, 0
        bne B_0x8030CA34
        .org    0x14FC
B_0x8030CA2C:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x1504
B_0x8030CA34:
        cmplwi %r22, 0
        bne B_0x8030CA4C
        .org    0x150C
B_0x8030CA3C:
        addi %r3, %r13, -23612
        li %r4, 875
        addi %r5, %r13, -23604
        bl __assert
        .org    0x151C
B_0x8030CA4C:
        lfs %f1, 44(%r22)
        li %r4, 3
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x152C
B_0x8030CA5C:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CA88
        nop
        .org    0x154C
B_0x8030CA7C:
        li %r3, 0
        bl gm_801677E8
        .org    0x1554
B_0x8030CA84:
        b B_0x8030CAF0
        .org    0x1558
B_0x8030CA88:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CAAC
        nop
        .org    0x1570
B_0x8030CAA0:
        li %r3, 1
        bl gm_801677E8
        .org    0x1578
B_0x8030CAA8:
        b B_0x8030CAF0
        .org    0x157C
B_0x8030CAAC:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CAD0
        nop
        .org    0x1594
B_0x8030CAC4:
        li %r3, 2
        bl gm_801677E8
        .org    0x159C
B_0x8030CACC:
        b B_0x8030CAF0
        .org    0x15A0
B_0x8030CAD0:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CAF0
        nop
        .org    0x15B8
B_0x8030CAE8:
        li %r3, 3
        bl gm_801677E8
        .org    0x15C0
B_0x8030CAF0:
        andi. %r0, %r21, 0x0008
        beq B_0x8030D808
        .org    0x15C8
B_0x8030CAF8:
        li %r0, 8
        stb %r0, 96(%r27)
        b B_0x8030D808
        .org    0x15D4
B_0x8030CB04:
        lfs %f0, -7140(%r2)
        fcmpo %cr0, %f29, %f0
        blt B_0x8030CBAC
        .org    0x15E0
B_0x8030CB10:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CB3C
        nop
        .org    0x1600
B_0x8030CB30:
        li %r3, 0
        bl gm_801677E8
        .org    0x1608
B_0x8030CB38:
        b B_0x8030CBA4
        .org    0x160C
B_0x8030CB3C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CB60
        nop
        .org    0x1624
B_0x8030CB54:
        li %r3, 1
        bl gm_801677E8
        .org    0x162C
B_0x8030CB5C:
        b B_0x8030CBA4
        .org    0x1630
B_0x8030CB60:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CB84
        nop
        .org    0x1648
B_0x8030CB78:
        li %r3, 2
        bl gm_801677E8
        .org    0x1650
B_0x8030CB80:
        b B_0x8030CBA4
        .org    0x1654
B_0x8030CB84:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CBA4
        nop
        .org    0x166C
B_0x8030CB9C:
        li %r3, 3
        bl gm_801677E8
        .org    0x1674
B_0x8030CBA4:
        andi. %r0, %r21, 0x0004
        beq B_0x8030CDF0
        .org    0x167C
B_0x8030CBAC:
        cmplwi %r22, 0
        bne B_0x8030CBC4
        .org    0x1684
B_0x8030CBB4:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1694
B_0x8030CBC4:
        lfs %f1, 44(%r22)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CC28
        .org    0x16B0
B_0x8030CBE0:
        cmplwi %r22, 0
        beq B_0x8030CC28
        .org    0x16B8
B_0x8030CBE8:
        bne B_0x8030CBFC
        .org    0x16BC
B_0x8030CBEC:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x16CC
B_0x8030CBFC:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CC18
        .org    0x16DC
B_0x8030CC0C:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CC18
        .org    0x16E4
B_0x8030CC14:
        li %r3, 1
        .org    0x16E8
B_0x8030CC18:
        cmpwi %r3, 0
        bne B_0x8030CC28
        .org    0x16F0
B_0x8030CC20:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x16F8
B_0x8030CC28:
        cmplwi %r22, 0
        bne B_0x8030CC40
        .org    0x1700
B_0x8030CC30:
        addi %r3, %r13, -23612
        li %r4, 1077
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1710
B_0x8030CC40:
        lfs %f1, 48(%r22)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 48(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CCA4
        .org    0x172C
B_0x8030CC5C:
        cmplwi %r22, 0
        beq B_0x8030CCA4
        .org    0x1734
B_0x8030CC64:
        bne B_0x8030CC78
        .org    0x1738
B_0x8030CC68:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1748
B_0x8030CC78:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CC94
        .org    0x1758
B_0x8030CC88:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CC94
        .org    0x1760
B_0x8030CC90:
        li %r3, 1
        .org    0x1764
B_0x8030CC94:
        cmpwi %r3, 0
        bne B_0x8030CCA4
        .org    0x176C
B_0x8030CC9C:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x1774
B_0x8030CCA4:
        cmplwi %r22, 0
        bne B_0x8030CCBC
        .org    0x177C
B_0x8030CCAC:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x178C
B_0x8030CCBC:
        lfs %f1, 52(%r22)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r22)
        lwz %r0, 20(%r22)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CD20
        .org    0x17A8
B_0x8030CCD8:
        cmplwi %r22, 0
        beq B_0x8030CD20
        .org    0x17B0
B_0x8030CCE0:
        bne B_0x8030CCF4
        .org    0x17B4
B_0x8030CCE4:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x17C4
B_0x8030CCF4:
        lwz %r4, 20(%r22)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CD10
        .org    0x17D4
B_0x8030CD04:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CD10
        .org    0x17DC
B_0x8030CD0C:
        li %r3, 1
        .org    0x17E0
B_0x8030CD10:
        cmpwi %r3, 0
        bne B_0x8030CD20
        .org    0x17E8
B_0x8030CD18:
        mr %r3, %r22
        bl TUL_JObjSetMtxDirtySub
        .org    0x17F0
B_0x8030CD20:
        cmplwi %r22, 0
        bne B_0x8030CD38
        .org    0x17F8
B_0x8030CD28:
        addi %r3, %r13, -23612
        li %r4, 875
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1808
B_0x8030CD38:
        lfs %f1, 44(%r22)
        li %r4, 3
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x1818
B_0x8030CD48:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CD74
        nop
        .org    0x1838
B_0x8030CD68:
        li %r3, 0
        bl gm_801677E8
        .org    0x1840
B_0x8030CD70:
        b B_0x8030CDDC
        .org    0x1844
B_0x8030CD74:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CD98
        nop
        .org    0x185C
B_0x8030CD8C:
        li %r3, 1
        bl gm_801677E8
        .org    0x1864
B_0x8030CD94:
        b B_0x8030CDDC
        .org    0x1868
B_0x8030CD98:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CDBC
        nop
        .org    0x1880
B_0x8030CDB0:
        li %r3, 2
        bl gm_801677E8
        .org    0x1888
B_0x8030CDB8:
        b B_0x8030CDDC
        .org    0x188C
B_0x8030CDBC:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CDDC
        nop
        .org    0x18A4
B_0x8030CDD4:
        li %r3, 3
        bl gm_801677E8
        .org    0x18AC
B_0x8030CDDC:
        andi. %r0, %r21, 0x0004
        beq B_0x8030D808
        .org    0x18B4
B_0x8030CDE4:
        li %r0, 8
        stb %r0, 96(%r27)
        b B_0x8030D808
        .org    0x18C0
B_0x8030CDF0:
        lfs %f0, -7236(%r2)
        fcmpo %cr0, %f30, %f0
        bgt B_0x8030CE98
        .org    0x18CC
B_0x8030CDFC:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CE28
        nop
        .org    0x18EC
B_0x8030CE1C:
        li %r3, 0
        bl gm_801677E8
        .org    0x18F4
B_0x8030CE24:
        b B_0x8030CE90
        .org    0x18F8
B_0x8030CE28:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CE4C
        nop
        .org    0x1910
B_0x8030CE40:
        li %r3, 1
        bl gm_801677E8
        .org    0x1918
B_0x8030CE48:
        b B_0x8030CE90
        .org    0x191C
B_0x8030CE4C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CE70
        nop
        .org    0x1934
B_0x8030CE64:
        li %r3, 2
        bl gm_801677E8
        .org    0x193C
B_0x8030CE6C:
        b B_0x8030CE90
        .org    0x1940
B_0x8030CE70:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030CE90
        nop
        .org    0x1958
B_0x8030CE88:
        li %r3, 3
        bl gm_801677E8
        .org    0x1960
B_0x8030CE90:
        andi. %r0, %r21, 0x0002
        beq B_0x8030D15C
        .org    0x1968
B_0x8030CE98:
        cmplwi %r23, 0
        bne B_0x8030CEB0
        .org    0x1970
B_0x8030CEA0:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1980
B_0x8030CEB0:
        lfs %f1, 44(%r23)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r23)
        lwz %r0, 20(%r23)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CF14
        .org    0x199C
B_0x8030CECC:
        cmplwi %r23, 0
        beq B_0x8030CF14
        .org    0x19A4
B_0x8030CED4:
        bne B_0x8030CEE8
        .org    0x19A8
B_0x8030CED8:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x19B8
B_0x8030CEE8:
        lwz %r4, 20(%r23)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CF04
        .org    0x19C8
B_0x8030CEF8:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CF04
        .org    0x19D0
B_0x8030CF00:
        li %r3, 1
        .org    0x19D4
B_0x8030CF04:
        cmpwi %r3, 0
        bne B_0x8030CF14
        .org    0x19DC
B_0x8030CF0C:
        mr %r3, %r23
        bl TUL_JObjSetMtxDirtySub
        .org    0x19E4
B_0x8030CF14:
        cmplwi %r23, 0
        bne B_0x8030CF2C
        .org    0x19EC
B_0x8030CF1C:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x19FC
B_0x8030CF2C:
        lfs %f1, 52(%r23)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r23)
        lwz %r0, 20(%r23)
        andis. %r0, %r0, 0x0200
        bne B_0x8030CF90
        .org    0x1A18
B_0x8030CF48:
        cmplwi %r23, 0
        beq B_0x8030CF90
        .org    0x1A20
B_0x8030CF50:
        bne B_0x8030CF64
        .org    0x1A24
B_0x8030CF54:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1A34
B_0x8030CF64:
        lwz %r4, 20(%r23)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030CF80
        .org    0x1A44
B_0x8030CF74:
        andi. %r0, %r4, 0x0040
        beq B_0x8030CF80
        .org    0x1A4C
B_0x8030CF7C:
        li %r3, 1
        .org    0x1A50
B_0x8030CF80:
        cmpwi %r3, 0
        bne B_0x8030CF90
        .org    0x1A58
B_0x8030CF88:
        mr %r3, %r23
        bl TUL_JObjSetMtxDirtySub
        .org    0x1A60
B_0x8030CF90:
        lwz %r31, 8(%r22)
        cmplwi %r31, 0
        bne B_0x8030CFAC
        .org    0x1A6C
B_0x8030CF9C:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1A7C
B_0x8030CFAC:
        lfs %f1, 44(%r31)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r31)
        lwz %r0, 20(%r31)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D010
        .org    0x1A98
B_0x8030CFC8:
        cmplwi %r31, 0
        beq B_0x8030D010
        .org    0x1AA0
B_0x8030CFD0:
        bne B_0x8030CFE4
        .org    0x1AA4
B_0x8030CFD4:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1AB4
B_0x8030CFE4:
        lwz %r4, 20(%r31)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D000
        .org    0x1AC4
B_0x8030CFF4:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D000
        .org    0x1ACC
B_0x8030CFFC:
        li %r3, 1
        .org    0x1AD0
B_0x8030D000:
        cmpwi %r3, 0
        bne B_0x8030D010
        .org    0x1AD8
B_0x8030D008:
        mr %r3, %r31
        bl TUL_JObjSetMtxDirtySub
        .org    0x1AE0
B_0x8030D010:
        cmplwi %r31, 0
        bne B_0x8030D028
        .org    0x1AE8
B_0x8030D018:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1AF8
B_0x8030D028:
        lfs %f1, 52(%r31)
        lfs %f0, -7228(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r31)
        lwz %r0, 20(%r31)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D08C
        .org    0x1B14
B_0x8030D044:
        cmplwi %r31, 0
        beq B_0x8030D08C
        .org    0x1B1C
B_0x8030D04C:
        bne B_0x8030D060
        .org    0x1B20
B_0x8030D050:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1B30
B_0x8030D060:
        lwz %r4, 20(%r31)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D07C
        .org    0x1B40
B_0x8030D070:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D07C
        .org    0x1B48
B_0x8030D078:
        li %r3, 1
        .org    0x1B4C
B_0x8030D07C:
        cmpwi %r3, 0
        bne B_0x8030D08C
        .org    0x1B54
B_0x8030D084:
        mr %r3, %r31
        bl TUL_JObjSetMtxDirtySub
        .org    0x1B5C
B_0x8030D08C:
        cmplwi %r31, 0
        bne B_0x8030D0A4
        .org    0x1B64
B_0x8030D094:
        addi %r3, %r13, -23612
        li %r4, 875
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1B74
B_0x8030D0A4:
        lfs %f1, 44(%r31)
        li %r4, 4
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x1B84
B_0x8030D0B4:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D0E0
        nop
        .org    0x1BA4
B_0x8030D0D4:
        li %r3, 0
        bl gm_801677E8
        .org    0x1BAC
B_0x8030D0DC:
        b B_0x8030D148
        .org    0x1BB0
B_0x8030D0E0:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D104
        nop
        .org    0x1BC8
B_0x8030D0F8:
        li %r3, 1
        bl gm_801677E8
        .org    0x1BD0
B_0x8030D100:
        b B_0x8030D148
        .org    0x1BD4
B_0x8030D104:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D128
        nop
        .org    0x1BEC
B_0x8030D11C:
        li %r3, 2
        bl gm_801677E8
        .org    0x1BF4
B_0x8030D124:
        b B_0x8030D148
        .org    0x1BF8
B_0x8030D128:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D148
        nop
        .org    0x1C10
B_0x8030D140:
        li %r3, 3
        bl gm_801677E8
        .org    0x1C18
B_0x8030D148:
        andi. %r0, %r21, 0x0002
        beq B_0x8030D808
        .org    0x1C20
B_0x8030D150:
        li %r0, 8
        stb %r0, 96(%r27)
        b B_0x8030D808
        .org    0x1C2C
B_0x8030D15C:
        lfs %f0, -7140(%r2)
        fcmpo %cr0, %f30, %f0
        blt B_0x8030D204
        .org    0x1C38
B_0x8030D168:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D194
        nop
        .org    0x1C58
B_0x8030D188:
        li %r3, 0
        bl gm_801677E8
        .org    0x1C60
B_0x8030D190:
        b B_0x8030D1FC
        .org    0x1C64
B_0x8030D194:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D1B8
        nop
        .org    0x1C7C
B_0x8030D1AC:
        li %r3, 1
        bl gm_801677E8
        .org    0x1C84
B_0x8030D1B4:
        b B_0x8030D1FC
        .org    0x1C88
B_0x8030D1B8:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D1DC
        nop
        .org    0x1CA0
B_0x8030D1D0:
        li %r3, 2
        bl gm_801677E8
        .org    0x1CA8
B_0x8030D1D8:
        b B_0x8030D1FC
        .org    0x1CAC
B_0x8030D1DC:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D1FC
        nop
        .org    0x1CC4
B_0x8030D1F4:
        li %r3, 3
        bl gm_801677E8
        .org    0x1CCC
B_0x8030D1FC:
        andi. %r0, %r21, 0x0001
        beq B_0x8030D808
        .org    0x1CD4
B_0x8030D204:
        cmplwi %r23, 0
        bne B_0x8030D21C
        .org    0x1CDC
B_0x8030D20C:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1CEC
B_0x8030D21C:
        lfs %f1, 44(%r23)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r23)
        lwz %r0, 20(%r23)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D280
        .org    0x1D08
B_0x8030D238:
        cmplwi %r23, 0
        beq B_0x8030D280
        .org    0x1D10
B_0x8030D240:
        bne B_0x8030D254
        .org    0x1D14
B_0x8030D244:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1D24
B_0x8030D254:
        lwz %r4, 20(%r23)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D270
        .org    0x1D34
B_0x8030D264:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D270
        .org    0x1D3C
B_0x8030D26C:
        li %r3, 1
        .org    0x1D40
B_0x8030D270:
        cmpwi %r3, 0
        bne B_0x8030D280
        .org    0x1D48
B_0x8030D278:
        mr %r3, %r23
        bl TUL_JObjSetMtxDirtySub
        .org    0x1D50
B_0x8030D280:
        cmplwi %r23, 0
        bne B_0x8030D298
        .org    0x1D58
B_0x8030D288:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1D68
B_0x8030D298:
        lfs %f1, 52(%r23)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r23)
        lwz %r0, 20(%r23)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D2FC
        .org    0x1D84
B_0x8030D2B4:
        cmplwi %r23, 0
        beq B_0x8030D2FC
        .org    0x1D8C
B_0x8030D2BC:
        bne B_0x8030D2D0
        .org    0x1D90
B_0x8030D2C0:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1DA0
B_0x8030D2D0:
        lwz %r4, 20(%r23)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D2EC
        .org    0x1DB0
B_0x8030D2E0:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D2EC
        .org    0x1DB8
B_0x8030D2E8:
        li %r3, 1
        .org    0x1DBC
B_0x8030D2EC:
        cmpwi %r3, 0
        bne B_0x8030D2FC
        .org    0x1DC4
B_0x8030D2F4:
        mr %r3, %r23
        bl TUL_JObjSetMtxDirtySub
        .org    0x1DCC
B_0x8030D2FC:
        lwz %r31, 8(%r22)
        cmplwi %r31, 0
        bne B_0x8030D318
        .org    0x1DD8
B_0x8030D308:
        addi %r3, %r13, -23612
        li %r4, 1065
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1DE8
B_0x8030D318:
        lfs %f1, 44(%r31)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 44(%r31)
        lwz %r0, 20(%r31)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D37C
        .org    0x1E04
B_0x8030D334:
        cmplwi %r31, 0
        beq B_0x8030D37C
        .org    0x1E0C
B_0x8030D33C:
        bne B_0x8030D350
        .org    0x1E10
B_0x8030D340:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1E20
B_0x8030D350:
        lwz %r4, 20(%r31)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D36C
        .org    0x1E30
B_0x8030D360:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D36C
        .org    0x1E38
B_0x8030D368:
        li %r3, 1
        .org    0x1E3C
B_0x8030D36C:
        cmpwi %r3, 0
        bne B_0x8030D37C
        .org    0x1E44
B_0x8030D374:
        mr %r3, %r31
        bl TUL_JObjSetMtxDirtySub
        .org    0x1E4C
B_0x8030D37C:
        cmplwi %r31, 0
        bne B_0x8030D394
        .org    0x1E54
B_0x8030D384:
        addi %r3, %r13, -23612
        li %r4, 1089
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1E64
B_0x8030D394:
        lfs %f1, 52(%r31)
        lfs %f0, -7156(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 52(%r31)
        lwz %r0, 20(%r31)
        andis. %r0, %r0, 0x0200
        bne B_0x8030D3F8
        .org    0x1E80
B_0x8030D3B0:
        cmplwi %r31, 0
        beq B_0x8030D3F8
        .org    0x1E88
B_0x8030D3B8:
        bne B_0x8030D3CC
        .org    0x1E8C
B_0x8030D3BC:
        addi %r3, %r13, -23612
        li %r4, 564
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1E9C
B_0x8030D3CC:
        lwz %r4, 20(%r31)
        li %r3, 0
        andis. %r0, %r4, 0x0080
        bne B_0x8030D3E8
        .org    0x1EAC
B_0x8030D3DC:
        andi. %r0, %r4, 0x0040
        beq B_0x8030D3E8
        .org    0x1EB4
B_0x8030D3E4:
        li %r3, 1
        .org    0x1EB8
B_0x8030D3E8:
        cmpwi %r3, 0
        bne B_0x8030D3F8
        .org    0x1EC0
B_0x8030D3F0:
        mr %r3, %r31
        bl TUL_JObjSetMtxDirtySub
        .org    0x1EC8
B_0x8030D3F8:
        cmplwi %r31, 0
        bne B_0x8030D410
        .org    0x1ED0
B_0x8030D400:
        addi %r3, %r13, -23612
        li %r4, 875
        addi %r5, %r13, -23604
        bl __assert
        .org    0x1EE0
B_0x8030D410:
        lfs %f1, 44(%r31)
        li %r4, 4
        lha %r3, 12(%r24)
        bl _Toy_803062EC
        .org    0x1EF0
B_0x8030D420:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D44C
        nop
        .org    0x1F10
B_0x8030D440:
        li %r3, 0
        bl gm_801677E8
        .org    0x1F18
B_0x8030D448:
        b B_0x8030D4B4
        .org    0x1F1C
B_0x8030D44C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D470
        nop
        .org    0x1F34
B_0x8030D464:
        li %r3, 1
        bl gm_801677E8
        .org    0x1F3C
B_0x8030D46C:
        b B_0x8030D4B4
        .org    0x1F40
B_0x8030D470:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D494
        nop
        .org    0x1F58
B_0x8030D488:
        li %r3, 2
        bl gm_801677E8
        .org    0x1F60
B_0x8030D490:
        b B_0x8030D4B4
        .org    0x1F64
B_0x8030D494:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D4B4
        nop
        .org    0x1F7C
B_0x8030D4AC:
        li %r3, 3
        bl gm_801677E8
        .org    0x1F84
B_0x8030D4B4:
        andi. %r0, %r21, 0x0001
        beq B_0x8030D808
        .org    0x1F8C
B_0x8030D4BC:
        li %r0, 8
        stb %r0, 96(%r27)
        b B_0x8030D808
        .org    0x1F98
B_0x8030D4C8:
        lbz %r0, 97(%r27)
        extsb. %r0, %r0
        bne B_0x8030D780
        .org    0x1FA4
B_0x8030D4D4:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D500
        nop
        .org    0x1FC4
B_0x8030D4F4:
        li %r3, 0
        bl gm_801677E8
        .org    0x1FCC
B_0x8030D4FC:
        b B_0x8030D568
        .org    0x1FD0
B_0x8030D500:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D524
        nop
        .org    0x1FE8
B_0x8030D518:
        li %r3, 1
        bl gm_801677E8
        .org    0x1FF0
B_0x8030D520:
        b B_0x8030D568
        .org    0x1FF4
B_0x8030D524:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D548
        nop
        .org    0x200C
B_0x8030D53C:
        li %r3, 2
        bl gm_801677E8
        .org    0x2014
B_0x8030D544:
        b B_0x8030D568
        .org    0x2018
B_0x8030D548:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D568
        nop
        .org    0x2030
B_0x8030D560:
        li %r3, 3
        bl gm_801677E8
        .org    0x2038
B_0x8030D568:
        cmplwi %r21, 8
        beq B_0x8030D744
        .org    0x2040
B_0x8030D570:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D59C
        nop
        .org    0x2060
B_0x8030D590:
        li %r3, 0
        bl gm_801677E8
        .org    0x2068
B_0x8030D598:
        b B_0x8030D604
        .org    0x206C
B_0x8030D59C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D5C0
        nop
        .org    0x2084
B_0x8030D5B4:
        li %r3, 1
        bl gm_801677E8
        .org    0x208C
B_0x8030D5BC:
        b B_0x8030D604
        .org    0x2090
B_0x8030D5C0:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D5E4
        nop
        .org    0x20A8
B_0x8030D5D8:
        li %r3, 2
        bl gm_801677E8
        .org    0x20B0
B_0x8030D5E0:
        b B_0x8030D604
        .org    0x20B4
B_0x8030D5E4:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D604
        nop
        .org    0x20CC
B_0x8030D5FC:
        li %r3, 3
        bl gm_801677E8
        .org    0x20D4
B_0x8030D604:
        cmplwi %r21, 4
        beq B_0x8030D744
        .org    0x20DC
B_0x8030D60C:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D638
        nop
        .org    0x20FC
B_0x8030D62C:
        li %r3, 0
        bl gm_801677E8
        .org    0x2104
B_0x8030D634:
        b B_0x8030D6A0
        .org    0x2108
B_0x8030D638:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D65C
        nop
        .org    0x2120
B_0x8030D650:
        li %r3, 1
        bl gm_801677E8
        .org    0x2128
B_0x8030D658:
        b B_0x8030D6A0
        .org    0x212C
B_0x8030D65C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D680
        nop
        .org    0x2144
B_0x8030D674:
        li %r3, 2
        bl gm_801677E8
        .org    0x214C
B_0x8030D67C:
        b B_0x8030D6A0
        .org    0x2150
B_0x8030D680:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D6A0
        nop
        .org    0x2168
B_0x8030D698:
        li %r3, 3
        bl gm_801677E8
        .org    0x2170
B_0x8030D6A0:
        cmplwi %r21, 1
        beq B_0x8030D744
        .org    0x2178
B_0x8030D6A8:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D6D4
        nop
        .org    0x2198
B_0x8030D6C8:
        li %r3, 0
        bl gm_801677E8
        .org    0x21A0
B_0x8030D6D0:
        b B_0x8030D73C
        .org    0x21A4
B_0x8030D6D4:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D6F8
        nop
        .org    0x21BC
B_0x8030D6EC:
        li %r3, 1
        bl gm_801677E8
        .org    0x21C4
B_0x8030D6F4:
        b B_0x8030D73C
        .org    0x21C8
B_0x8030D6F8:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D71C
        nop
        .org    0x21E0
B_0x8030D710:
        li %r3, 2
        bl gm_801677E8
        .org    0x21E8
B_0x8030D718:
        b B_0x8030D73C
        .org    0x21EC
B_0x8030D71C:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 0(%r3)
        cmplwi %r21, 0
        beq B_0x8030D73C
        nop
        .org    0x2204
B_0x8030D734:
        li %r3, 3
        bl gm_801677E8
        .org    0x220C
B_0x8030D73C:
        cmplwi %r21, 2
        bne B_0x8030D780
        .org    0x2214
B_0x8030D744:
        lwz %r0, -18496(%r13)
        cmpwi %r0, 1
        beq B_0x8030D774
        .org    0x2220
B_0x8030D750:
        bge B_0x8030D760
        .org    0x2224
B_0x8030D754:
        cmpwi %r0, 0
        bge B_0x8030D76C
        .org    0x222C
B_0x8030D75C:
        b B_0x8030D780
        .org    0x2230
B_0x8030D760:
        cmpwi %r0, 3
        bge B_0x8030D780
        .org    0x2238
B_0x8030D768:
        b B_0x8030D77C
        .org    0x223C
B_0x8030D76C:
        bl lbLang_IsSavedLanguageJP
        .org    0x2240
B_0x8030D770:
        b B_0x8030D780
        .org    0x2244
B_0x8030D774:
        bl lbLang_IsSavedLanguageJP
        .org    0x2248
B_0x8030D778:
        b B_0x8030D780
        .org    0x224C
B_0x8030D77C:
        bl lbLang_IsSavedLanguageJP
        .org    0x2250
B_0x8030D780:
        lfs %f1, -7184(%r2)
        lfs %f0, 28(%r27)
        fnmsubs %f0, %f1, %f30, %f0
        stfs %f0, 28(%r27)
        lfs %f0, 24(%r27)
        fnmsubs %f0, %f1, %f29, %f0
        stfs %f0, 24(%r27)
        lfs %f1, 24(%r27)
        lfs %f0, -7180(%r2)
        fcmpo %cr0, %f1, %f0
        bge B_0x8030D7B0
        .org    0x227C
B_0x8030D7AC:
        stfs %f0, 24(%r27)
        .org    0x2280
B_0x8030D7B0:
        lfs %f1, 24(%r27)
        lfs %f0, -7176(%r2)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D7C4
        .org    0x2290
B_0x8030D7C0:
        stfs %f0, 24(%r27)
        .org    0x2294
B_0x8030D7C4:
        lfs %f1, 28(%r27)
        lfs %f0, -7224(%r2)
        fcmpo %cr0, %f1, %f0
        bge B_0x8030D7E0
        .org    0x22A4
B_0x8030D7D4:
        lfs %f0, -7220(%r2)
        fadds %f0, %f1, %f0
        stfs %f0, 28(%r27)
        .org    0x22B0
B_0x8030D7E0:
        lfs %f1, 28(%r27)
        lfs %f0, -7220(%r2)
        fcmpo %cr0, %f1, %f0
        ble B_0x8030D7F8
        .org    0x22C0
B_0x8030D7F0:
        fsubs %f0, %f1, %f0
        stfs %f0, 28(%r27)
        .org    0x22C8
B_0x8030D7F8:
        lfs %f0, 28(%r27)
        stfs %f0, 24(%r25)
        lfs %f0, 24(%r27)
        stfs %f0, 20(%r25)
        .org    0x22D8
B_0x8030D808:
        li %r3, 0
        lfs %f0, -7204(%r2)
        mulli %r4, %r3, 68
        fmuls %f27, %f0, %f28
        fmuls %f28, %f0, %f31
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D840
        .org    0x2304
B_0x8030D834:
        li %r3, 0
        bl gm_801677E8
        .org    0x230C
B_0x8030D83C:
        b B_0x8030D8A8
        .org    0x2310
B_0x8030D840:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D864
        nop
        .org    0x2328
B_0x8030D858:
        li %r3, 1
        bl gm_801677E8
        .org    0x2330
B_0x8030D860:
        b B_0x8030D8A8
        .org    0x2334
B_0x8030D864:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D888
        nop
        .org    0x234C
B_0x8030D87C:
        li %r3, 2
        bl gm_801677E8
        .org    0x2354
B_0x8030D884:
        b B_0x8030D8A8
        .org    0x2358
B_0x8030D888:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D8A8
        nop
        .org    0x2370
B_0x8030D8A0:
        li %r3, 3
        bl gm_801677E8
        .org    0x2378
B_0x8030D8A8:
        andi. %r0, %r21, 0x1000
        beq B_0x8030D8E4
        .org    0x2380
B_0x8030D8B0:
        li %r4, 0
        stw %r4, 88(%r27)
        lwz %r3, 16(%r25)
        addi %r0, %r3, 1
        stw %r0, 16(%r25)
        lwz %r0, 16(%r25)
        cmpwi %r0, 6
        bne B_0x8030D8D4
        .org    0x23A0
B_0x8030D8D0:
        stw %r4, 16(%r25)
        .org    0x23A4
B_0x8030D8D4:
        lwz %r3, 16(%r25)
        bl Toy_80306D70
        .org    0x23AC
B_0x8030D8DC:
        lwz %r3, 16(%r25)
        bl _Toy_803075E8
        .org    0x23B4
B_0x8030D8E4:
        mr %r3, %r28
        bl _Toy_80308DC8
        .org    0x23BC
B_0x8030D8EC:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D918
        nop
        .org    0x23DC
B_0x8030D90C:
        li %r3, 0
        bl gm_801677E8
        .org    0x23E4
B_0x8030D914:
        b B_0x8030D980
        .org    0x23E8
B_0x8030D918:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D93C
        nop
        .org    0x2400
B_0x8030D930:
        li %r3, 1
        bl gm_801677E8
        .org    0x2408
B_0x8030D938:
        b B_0x8030D980
        .org    0x240C
B_0x8030D93C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D960
        nop
        .org    0x2424
B_0x8030D954:
        li %r3, 2
        bl gm_801677E8
        .org    0x242C
B_0x8030D95C:
        b B_0x8030D980
        .org    0x2430
B_0x8030D960:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D980
        nop
        .org    0x2448
B_0x8030D978:
        li %r3, 3
        bl gm_801677E8
        .org    0x2450
B_0x8030D980:
        andi. %r0, %r21, 0x0060
        beq B_0x8030DE9C
        .org    0x2458
B_0x8030D988:
        li %r3, 0
        lwz %r22, -18368(%r13)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D9B8
        .org    0x247C
B_0x8030D9AC:
        li %r3, 0
        bl gm_801677E8
        .org    0x2484
B_0x8030D9B4:
        b B_0x8030DA20
        .org    0x2488
B_0x8030D9B8:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030D9DC
        nop
        .org    0x24A0
B_0x8030D9D0:
        li %r3, 1
        bl gm_801677E8
        .org    0x24A8
B_0x8030D9D8:
        b B_0x8030DA20
        .org    0x24AC
B_0x8030D9DC:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DA00
        nop
        .org    0x24C4
B_0x8030D9F4:
        li %r3, 2
        bl gm_801677E8
        .org    0x24CC
B_0x8030D9FC:
        b B_0x8030DA20
        .org    0x24D0
B_0x8030DA00:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DA20
        nop
        .org    0x24E8
B_0x8030DA18:
        li %r3, 3
        bl gm_801677E8
        .org    0x24F0
B_0x8030DA20:
        andi. %r0, %r21, 0x0441
        beq B_0x8030DC2C
        .org    0x24F8
B_0x8030DA28:
        li %r3, 2
        bl lbAudioAx_80024030
        .org    0x2500
B_0x8030DA30:
        lha %r3, 340(%r22)
        addi %r0, %r3, -1
        sth %r0, 340(%r22)
        lha %r0, 340(%r22)
        cmpwi %r0, 0
        bge B_0x8030DA7C
        .org    0x2518
B_0x8030DA48:
        bl gm_IsCurrently1PMode
        .org    0x251C
B_0x8030DA4C:
        cmpwi %r3, 0
        bne B_0x8030DA64
        .org    0x2524
B_0x8030DA54:
        bl gm_GetCurrentGameMode
        .org    0x2528
B_0x8030DA58:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DA6C
        .org    0x2534
B_0x8030DA64:
        lha %r3, 1004(%r30)
        b B_0x8030DA74
        .org    0x253C
B_0x8030DA6C:
        bl gmMainLib_GetTrophyCount
        .org    0x2540
B_0x8030DA70:
        lha %r3, 0(%r3)
        .org    0x2544
B_0x8030DA74:
        addi %r0, %r3, -1
        sth %r0, 340(%r22)
        .org    0x254C
B_0x8030DA7C:
        bl gm_IsCurrently1PMode
        .org    0x2550
B_0x8030DA80:
        cmpwi %r3, 0
        bne B_0x8030DA98
        .org    0x2558
B_0x8030DA88:
        bl gm_GetCurrentGameMode
        .org    0x255C
B_0x8030DA8C:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DAA0
        .org    0x2568
B_0x8030DA98:
        lha %r0, 1004(%r30)
        b B_0x8030DAA8
        .org    0x2570
B_0x8030DAA0:
        bl gmMainLib_GetTrophyCount
        .org    0x2574
B_0x8030DAA4:
        lha %r0, 0(%r3)
        .org    0x2578
B_0x8030DAA8:
        cmpwi %r0, 3
        ble B_0x8030DC1C
        .org    0x2580
B_0x8030DAB0:
        lha %r3, 340(%r22)
        subic. %r0, %r3, 1
        bge B_0x8030DB64
        .org    0x258C
B_0x8030DABC:
        bl gm_IsCurrently1PMode
        .org    0x2590
B_0x8030DAC0:
        cmpwi %r3, 0
        bne B_0x8030DAD8
        .org    0x2598
B_0x8030DAC8:
        bl gm_GetCurrentGameMode
        .org    0x259C
B_0x8030DACC:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DAE0
        .org    0x25A8
B_0x8030DAD8:
        lha %r4, 1004(%r30)
        b B_0x8030DAE8
        .org    0x25B0
B_0x8030DAE0:
        bl gmMainLib_GetTrophyCount
        .org    0x25B4
B_0x8030DAE4:
        lha %r4, 0(%r3)
        .org    0x25B8
B_0x8030DAE8:
        lha %r0, 340(%r22)
        lwz %r3, 312(%r22)
        add %r4, %r4, %r0
        lwz %r5, -18372(%r13)
        addi %r0, %r4, -1
        lwz %r21, 0(%r3)
        slwi %r0, %r0, 1
        lhax %r24, %r5, %r0
        mr %r3, %r24
        bl Toy_8030813C
        .org    0x25E0
B_0x8030DB10:
        lwz %r0, 20(%r21)
        mr %r23, %r3
        cmplwi %r0, 0
        beq B_0x8030DB30
        .org    0x25F0
B_0x8030DB20:
        mr %r3, %r0
        bl lbArchive_80016EFC
        .org    0x25F8
B_0x8030DB28:
        li %r0, 0
        stw %r0, 20(%r21)
        .org    0x2600
B_0x8030DB30:
        addi %r0, %r23, 4
        crclr 6
        stw %r0, 8(%r21)
        addi %r0, %r23, 36
        addi %r4, %r1, 400
        stw %r0, 12(%r21)
        li %r6, 0
        sth %r24, 16(%r21)
        lwz %r3, 8(%r21)
        lwz %r5, 12(%r21)
        bl lbArchive_LoadSymbols
        .org    0x262C
B_0x8030DB5C:
        stw %r3, 20(%r21)
        b B_0x8030DBD4
        .org    0x2634
B_0x8030DB64:
        lwz %r4, -18372(%r13)
        slwi %r0, %r3, 1
        lwz %r3, 312(%r22)
        add %r4, %r4, %r0
        lha %r24, -2(%r4)
        lwz %r21, 0(%r3)
        mr %r3, %r24
        bl Toy_8030813C
        .org    0x2654
B_0x8030DB84:
        lwz %r0, 20(%r21)
        mr %r23, %r3
        cmplwi %r0, 0
        beq B_0x8030DBA4
        .org    0x2664
B_0x8030DB94:
        mr %r3, %r0
        bl lbArchive_80016EFC
        .org    0x266C
B_0x8030DB9C:
        li %r0, 0
        stw %r0, 20(%r21)
        .org    0x2674
B_0x8030DBA4:
        addi %r0, %r23, 4
        crclr 6
        stw %r0, 8(%r21)
        addi %r0, %r23, 36
        addi %r4, %r1, 396
        stw %r0, 12(%r21)
        li %r6, 0
        sth %r24, 16(%r21)
        lwz %r3, 8(%r21)
        lwz %r5, 12(%r21)
        bl lbArchive_LoadSymbols
        .org    0x26A0
B_0x8030DBD0:
        stw %r3, 20(%r21)
        .org    0x26A4
B_0x8030DBD4:
        lwz %r3, 316(%r22)
        lwz %r3, 20(%r3)
        cmplwi %r3, 0
        beq B_0x8030DBF4
        .org    0x26B4
B_0x8030DBE4:
        bl lbArchive_80016EFC
        .org    0x26B8
B_0x8030DBE8:
        li %r0, 0
        lwz %r3, 316(%r22)
        stw %r0, 20(%r3)
        .org    0x26C4
B_0x8030DBF4:
        lwz %r3, 320(%r22)
        lwz %r0, 0(%r3)
        stw %r0, 320(%r22)
        lwz %r3, 312(%r22)
        lwz %r0, 0(%r3)
        stw %r0, 312(%r22)
        lwz %r3, 316(%r22)
        lwz %r0, 0(%r3)
        stw %r0, 316(%r22)
        b B_0x8030DE5C
        .org    0x26EC
B_0x8030DC1C:
        lwz %r3, 320(%r22)
        lwz %r0, 0(%r3)
        stw %r0, 320(%r22)
        b B_0x8030DE5C
        .org    0x26FC
B_0x8030DC2C:
        li %r3, 2
        bl lbAudioAx_80024030
        .org    0x2704
B_0x8030DC34:
        lha %r3, 340(%r22)
        addi %r0, %r3, 1
        sth %r0, 340(%r22)
        bl gm_IsCurrently1PMode
        .org    0x2714
B_0x8030DC44:
        cmpwi %r3, 0
        bne B_0x8030DC5C
        .org    0x271C
B_0x8030DC4C:
        bl gm_GetCurrentGameMode
        .org    0x2720
B_0x8030DC50:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DC64
        .org    0x272C
B_0x8030DC5C:
        lha %r3, 1004(%r30)
        b B_0x8030DC6C
        .org    0x2734
B_0x8030DC64:
        bl gmMainLib_GetTrophyCount
        .org    0x2738
B_0x8030DC68:
        lha %r3, 0(%r3)
        .org    0x273C
B_0x8030DC6C:
        lha %r0, 340(%r22)
        cmpw %r0, %r3
        blt B_0x8030DC80
        .org    0x2748
B_0x8030DC78:
        li %r0, 0
        sth %r0, 340(%r22)
        .org    0x2750
B_0x8030DC80:
        bl gm_IsCurrently1PMode
        .org    0x2754
B_0x8030DC84:
        cmpwi %r3, 0
        bne B_0x8030DC9C
        .org    0x275C
B_0x8030DC8C:
        bl gm_GetCurrentGameMode
        .org    0x2760
B_0x8030DC90:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DCA4
        .org    0x276C
B_0x8030DC9C:
        lha %r0, 1004(%r30)
        b B_0x8030DCAC
        .org    0x2774
B_0x8030DCA4:
        bl gmMainLib_GetTrophyCount
        .org    0x2778
B_0x8030DCA8:
        lha %r0, 0(%r3)
        .org    0x277C
B_0x8030DCAC:
        cmpwi %r0, 3
        ble B_0x8030DE50
        .org    0x2784
B_0x8030DCB4:
        bl gm_IsCurrently1PMode
        .org    0x2788
B_0x8030DCB8:
        cmpwi %r3, 0
        bne B_0x8030DCD0
        .org    0x2790
B_0x8030DCC0:
        bl gm_GetCurrentGameMode
        .org    0x2794
B_0x8030DCC4:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DCD8
        .org    0x27A0
B_0x8030DCD0:
        lha %r3, 1004(%r30)
        b B_0x8030DCE0
        .org    0x27A8
B_0x8030DCD8:
        bl gmMainLib_GetTrophyCount
        .org    0x27AC
B_0x8030DCDC:
        lha %r3, 0(%r3)
        .org    0x27B0
B_0x8030DCE0:
        lha %r5, 340(%r22)
        addi %r0, %r5, 1
        cmpw %r0, %r3
        blt B_0x8030DD98
        .org    0x27C0
B_0x8030DCF0:
        bl gm_IsCurrently1PMode
        .org    0x27C4
B_0x8030DCF4:
        cmpwi %r3, 0
        bne B_0x8030DD0C
        .org    0x27CC
B_0x8030DCFC:
        bl gm_GetCurrentGameMode
        .org    0x27D0
B_0x8030DD00:
        clrlwi %r0, %r3, 24
        cmplwi %r0, 12
        bne B_0x8030DD14
        .org    0x27DC
B_0x8030DD0C:
        lha %r4, 1004(%r30)
        b B_0x8030DD1C
        .org    0x27E4
B_0x8030DD14:
        bl gmMainLib_GetTrophyCount
        .org    0x27E8
B_0x8030DD18:
        lha %r4, 0(%r3)
        .org    0x27EC
B_0x8030DD1C:
        lha %r0, 340(%r22)
        lwz %r3, 316(%r22)
        subf %r0, %r4, %r0
        lwz %r4, -18372(%r13)
        slwi %r0, %r0, 1
        lwz %r21, 4(%r3)
        add %r3, %r4, %r0
        lha %r24, 2(%r3)
        mr %r3, %r24
        bl Toy_8030813C
        .org    0x2814
B_0x8030DD44:
        lwz %r0, 20(%r21)
        mr %r23, %r3
        cmplwi %r0, 0
        beq B_0x8030DD64
        .org    0x2824
B_0x8030DD54:
        mr %r3, %r0
        bl lbArchive_80016EFC
        .org    0x282C
B_0x8030DD5C:
        li %r0, 0
        stw %r0, 20(%r21)
        .org    0x2834
B_0x8030DD64:
        addi %r0, %r23, 4
        crclr 6
        stw %r0, 8(%r21)
        addi %r0, %r23, 36
        addi %r4, %r1, 392
        stw %r0, 12(%r21)
        li %r6, 0
        sth %r24, 16(%r21)
        lwz %r3, 8(%r21)
        lwz %r5, 12(%r21)
        bl lbArchive_LoadSymbols
        .org    0x2860
B_0x8030DD90:
        stw %r3, 20(%r21)
        b B_0x8030DE08
        .org    0x2868
B_0x8030DD98:
        lwz %r4, -18372(%r13)
        slwi %r0, %r5, 1
        lwz %r3, 316(%r22)
        add %r4, %r4, %r0
        lha %r24, 2(%r4)
        lwz %r21, 4(%r3)
        mr %r3, %r24
        bl Toy_8030813C
        .org    0x2888
B_0x8030DDB8:
        lwz %r0, 20(%r21)
        mr %r23, %r3
        cmplwi %r0, 0
        beq B_0x8030DDD8
        .org    0x2898
B_0x8030DDC8:
        mr %r3, %r0
        bl lbArchive_80016EFC
        .org    0x28A0
B_0x8030DDD0:
        li %r0, 0
        stw %r0, 20(%r21)
        .org    0x28A8
B_0x8030DDD8:
        addi %r0, %r23, 4
        crclr 6
        stw %r0, 8(%r21)
        addi %r0, %r23, 36
        addi %r4, %r1, 388
        stw %r0, 12(%r21)
        li %r6, 0
        sth %r24, 16(%r21)
        lwz %r3, 8(%r21)
        lwz %r5, 12(%r21)
        bl lbArchive_LoadSymbols
        .org    0x28D4
B_0x8030DE04:
        stw %r3, 20(%r21)
        .org    0x28D8
B_0x8030DE08:
        lwz %r3, 312(%r22)
        lwz %r3, 20(%r3)
        cmplwi %r3, 0
        beq B_0x8030DE28
        .org    0x28E8
B_0x8030DE18:
        bl lbArchive_80016EFC
        .org    0x28EC
B_0x8030DE1C:
        li %r0, 0
        lwz %r3, 312(%r22)
        stw %r0, 20(%r3)
        .org    0x28F8
B_0x8030DE28:
        lwz %r3, 320(%r22)
        lwz %r0, 4(%r3)
        stw %r0, 320(%r22)
        lwz %r3, 312(%r22)
        lwz %r0, 4(%r3)
        stw %r0, 312(%r22)
        lwz %r3, 316(%r22)
        lwz %r0, 4(%r3)
        stw %r0, 316(%r22)
        b B_0x8030DE5C
        .org    0x2920
B_0x8030DE50:
        lwz %r3, 320(%r22)
        lwz %r0, 4(%r3)
        stw %r0, 320(%r22)
        .org    0x292C
B_0x8030DE5C:
        li %r3, 0
        bl _Toy_80307828
        .org    0x2934
B_0x8030DE64:
        lfs %f1, -7432(%r2)
        fmr %f2, %f1
        bl _Toy_8030715C
        .org    0x2940
B_0x8030DE70:
        li %r0, 2398
        stw %r0, 88(%r27)
        lwz %r3, 320(%r22)
        bl Toy_803087F4
        .org    0x2950
B_0x8030DE80:
        lwz %r3, 320(%r22)
        lha %r3, 16(%r3)
        bl _Toy_803084A0
        .org    0x295C
B_0x8030DE8C:
        lwz %r4, 320(%r22)
        lwz %r3, 48(%r26)
        lha %r4, 16(%r4)
        bl Toy_803083D8
        .org    0x296C
B_0x8030DE9C:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DEC8
        nop
        .org    0x298C
B_0x8030DEBC:
        li %r3, 0
        bl gm_801677E8
        .org    0x2994
B_0x8030DEC4:
        b B_0x8030DF30
        .org    0x2998
B_0x8030DEC8:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DEEC
        nop
        .org    0x29B0
B_0x8030DEE0:
        li %r3, 1
        bl gm_801677E8
        .org    0x29B8
B_0x8030DEE8:
        b B_0x8030DF30
        .org    0x29BC
B_0x8030DEEC:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DF10
        nop
        .org    0x29D4
B_0x8030DF04:
        li %r3, 2
        bl gm_801677E8
        .org    0x29DC
B_0x8030DF0C:
        b B_0x8030DF30
        .org    0x29E0
B_0x8030DF10:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030DF30
        nop
        .org    0x29F8
B_0x8030DF28:
        li %r3, 3
        bl gm_801677E8
        .org    0x2A00
B_0x8030DF30:
        andi. %r0, %r21, 0x1000
        beq B_0x8030DF40
        .org    0x2A08
B_0x8030DF38:
        li %r3, 0
        bl _Toy_80307828
        .org    0x2A10
B_0x8030DF40:
        mr %r3, %r28
        bl TUL_CObjGetTop
        .org    0x2A18
B_0x8030DF48:
        fmr %f29, %f1
        mr %r3, %r28
        bl TUL_CObjGetBottom
        .org    0x2A24
B_0x8030DF54:
        fmr %f30, %f1
        mr %r3, %r28
        bl TUL_CObjGetRight
        .org    0x2A30
B_0x8030DF60:
        fmr %f31, %f1
        mr %r3, %r28
        bl TUL_CObjGetLeft
        .org    0x2A3C
B_0x8030DF6C:
        fmr %f4, %f1
        lis %r3, 0x804C
        ori %r3, %r3, 0x20BC
        lwz %r0, 0x4C(%r3)
        andi. %r0, %r0, 0x1000
        beq B_0x8030DFA0
        .org    0x2A54
B_0x8030DF84:
        fmr %f2, %f30
        fmr %f1, %f29
        addi %r3, %r29, 2160
        crset 6
        fmr %f3, %f31
        bl OSReport
        .org    0x2A6C
B_0x8030DF9C:
        b B_0x8030E0E8
        .org    0x2A70
B_0x8030DFA0:
        lwz %r3, 68(%r3)
        andi. %r0, %r3, 0x0008
        beq B_0x8030DFE8
        .org    0x2A7C
B_0x8030DFAC:
        lfs %f0, -7160(%r2)
        mr %r3, %r28
        fadds %f29, %f29, %f0
        fadds %f30, %f30, %f0
        fmr %f1, %f29
        bl TUL_CObjSetTop
        .org    0x2A94
B_0x8030DFC4:
        fmr %f1, %f30
        mr %r3, %r28
        bl TUL_CObjSetBottom
        .org    0x2AA0
B_0x8030DFD0:
        fmr %f2, %f30
        fmr %f1, %f29
        addi %r3, %r29, 2208
        crset 6
        bl OSReport
        .org    0x2AB4
B_0x8030DFE4:
        b B_0x8030E0E8
        .org    0x2AB8
B_0x8030DFE8:
        andi. %r0, %r3, 0x0004
        beq B_0x8030E02C
        .org    0x2AC0
B_0x8030DFF0:
        lfs %f0, -7160(%r2)
        mr %r3, %r28
        fsubs %f29, %f29, %f0
        fsubs %f30, %f30, %f0
        fmr %f1, %f29
        bl TUL_CObjSetTop
        .org    0x2AD8
B_0x8030E008:
        fmr %f1, %f30
        mr %r3, %r28
        bl TUL_CObjSetBottom
        .org    0x2AE4
B_0x8030E014:
        fmr %f2, %f30
        fmr %f1, %f29
        addi %r3, %r29, 2208
        crset 6
        bl OSReport
        .org    0x2AF8
B_0x8030E028:
        b B_0x8030E0E8
        .org    0x2AFC
B_0x8030E02C:
        andi. %r0, %r3, 0x0001
        beq B_0x8030E084
        .org    0x2B04
B_0x8030E034:
        mr %r3, %r28
        bl TUL_CObjGetRight
        .org    0x2B0C
B_0x8030E03C:
        fmr %f27, %f1
        mr %r3, %r28
        bl TUL_CObjGetLeft
        .org    0x2B18
B_0x8030E048:
        lfs %f0, -7160(%r2)
        fsubs %f27, %f27, %f0
        fsubs %f28, %f1, %f0
        mr %r3, %r28
        fmr %f1, %f27
        bl TUL_CObjSetRight
        .org    0x2B30
B_0x8030E060:
        fmr %f1, %f28
        mr %r3, %r28
        bl TUL_CObjSetLeft
        .org    0x2B3C
B_0x8030E06C:
        fmr %f1, %f27
        fmr %f2, %f28
        addi %r3, %r29, 2232
        crset 6
        bl OSReport
        .org    0x2B50
B_0x8030E080:
        b B_0x8030E0E8
        .org    0x2B54
B_0x8030E084:
        andi. %r0, %r3, 0x0002
        beq B_0x8030E0DC
        .org    0x2B5C
B_0x8030E08C:
        mr %r3, %r28
        bl TUL_CObjGetRight
        .org    0x2B64
B_0x8030E094:
        fmr %f27, %f1
        mr %r3, %r28
        bl TUL_CObjGetLeft
        .org    0x2B70
B_0x8030E0A0:
        lfs %f0, -7160(%r2)
        fadds %f27, %f27, %f0
        fadds %f28, %f1, %f0
        mr %r3, %r28
        fmr %f1, %f27
        bl TUL_CObjSetRight
        .org    0x2B88
B_0x8030E0B8:
        fmr %f1, %f28
        mr %r3, %r28
        bl TUL_CObjSetLeft
        .org    0x2B94
B_0x8030E0C4:
        fmr %f1, %f27
        fmr %f2, %f28
        addi %r3, %r29, 2232
        crset 6
        bl OSReport
        .org    0x2BA8
B_0x8030E0D8:
        b B_0x8030E0E8
        .org    0x2BAC
B_0x8030E0DC:
        fmr %f1, %f27
        fmr %f2, %f28
        bl _Toy_8030715C
        .org    0x2BB8
B_0x8030E0E8:
        lmw %r21, 612(%r1)
        lwz %r0, 700(%r1)
        lfd %f31, 688(%r1)
        lfd %f30, 680(%r1)
        lfd %f29, 672(%r1)
        lfd %f28, 664(%r1)
        lfd %f27, 656(%r1)
        addi %r1, %r1, 696
        mtlr %r0
        blr
        .org    0x2BE0
