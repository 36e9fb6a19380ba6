# The opening demo's per-frame proc, written from its steps at its guest
# address; the camera script is written out twice, as the proc has it, and
# its integer-to-single conversions go through a doubleword of the frame.
	.section .text
	.globl fn_80182F40
fn_80182F40:
	stwu %r1,-40(%r1)
	mflr %r0
	stw %r0,44(%r1)
	stw %r31,36(%r1)
	stw %r30,32(%r1)
	stw %r29,20(%r1)
	lis %r29,consts@ha
	addi %r29,%r29,consts@l
	li %r3,4
	bl gm_GetButtonsTriggered
	andi. %r0,%r3,0x1100
	beq .Ltime
	bl lbAudioAx_80024C84
	bl lbAudioAx_80023694
	li %r3,1
	bl lbAudioAx_80024030
	bl gm_801A4B60
	li %r3,0
	bl gm_SetPendingGameMode
	bl gm_SetNewGameModePending
	b .Lend
.Ltime:
	bl gm_801A4BA8
	cmplwi %r3,1199
	ble .Lstages
	bl lbAudioAx_80024C84
	bl lbAudioAx_80023694
	bl gm_GetCurrentSceneIndex
	clrlwi %r0,%r3,24
	cmplwi %r0,3
	bne .Lquit
	bl gmMainLib_8015DB00
	clrlwi. %r0,%r3,31
	bne .Lquit
	bl gmMainLib_8015DB18
	li %r3,0
	bl gm_SetNextGameModeStateId
.Lquit:
	bl gm_801A4B60
	b .Lend
.Lstages:
	lis %r31,0x804D65E8@ha
	lbz %r0,0x804D65E8@l(%r31)
	cmpwi %r0,0
	beq .Lstage0
	cmpwi %r0,1
	beq .Lstage1
	cmpwi %r0,2
	beq .Lstage2
	b .Lend
.Lstage0:
	bl gm_801A4BA8
	cmplwi %r3,400
	bne .Lend
	li %r0,1
	stb %r0,0x804D65E8@l(%r31)
	bl gm_801BF6D8
	lfs %f1,12(%r29)
	mr %r30,%r3
	bl Camera_8002EEC8
	mr %r3,%r30
	bl Camera_8002E6FC
	lfs %f1,16(%r29)
	bl Camera_8002ED9C
	li %r3,71
	bl TUL_Randi
	subi %r0,%r3,35
	lis %r4,0x4330
	xoris %r0,%r0,0x8000
	stw %r0,28(%r1)
	stw %r4,24(%r1)
	lfd %f1,24(%r1)
	lfd %f0,0(%r29)
	fsubs %f1,%f1,%f0
	lfs %f0,8(%r29)
	fmuls %f1,%f0,%f1
	bl Camera_8002EC7C
	li %r3,16
	bl TUL_Randi
	lis %r4,0x4330
	xoris %r0,%r3,0x8000
	stw %r0,28(%r1)
	stw %r4,24(%r1)
	lfd %f1,24(%r1)
	lfd %f0,0(%r29)
	fsubs %f1,%f1,%f0
	lfs %f0,8(%r29)
	fmuls %f1,%f0,%f1
	bl Camera_8002EB5C
	li %r30,0
.L0loop:
	bl gm_801BF6D8
	cmpw %r3,%r30
	beq .L0skip
	mr %r3,%r30
	li %r4,2
	bl Player_SetPlayerAndEntityCpuLevel
.L0skip:
	mr %r3,%r30
	li %r4,1
	bl Player_SetMoreFlagsBit4
	addi %r30,%r30,1
	cmpwi %r30,4
	blt .L0loop
	b .Lend
.Lstage1:
	bl gm_801A4BA8
	cmplwi %r3,640
	beq .L1go
	bl gm_801BF6D8
	bl Player_800368F8
	cmpwi %r3,0
	bne .Lend
.L1go:
	li %r0,2
	stb %r0,0x804D65E8@l(%r31)
	bl gm_801BF6F8
	lfs %f1,12(%r29)
	mr %r30,%r3
	bl Camera_8002EEC8
	mr %r3,%r30
	bl Camera_8002E6FC
	lfs %f1,16(%r29)
	bl Camera_8002ED9C
	li %r3,71
	bl TUL_Randi
	subi %r0,%r3,35
	lis %r4,0x4330
	xoris %r0,%r0,0x8000
	stw %r0,28(%r1)
	stw %r4,24(%r1)
	lfd %f1,24(%r1)
	lfd %f0,0(%r29)
	fsubs %f1,%f1,%f0
	lfs %f0,8(%r29)
	fmuls %f1,%f0,%f1
	bl Camera_8002EC7C
	li %r3,16
	bl TUL_Randi
	lis %r4,0x4330
	xoris %r0,%r3,0x8000
	stw %r0,28(%r1)
	stw %r4,24(%r1)
	lfd %f1,24(%r1)
	lfd %f0,0(%r29)
	fsubs %f1,%f1,%f0
	lfs %f0,8(%r29)
	fmuls %f1,%f0,%f1
	bl Camera_8002EB5C
	bl gm_801BF6F8
	li %r4,9
	bl Player_SetPlayerAndEntityCpuLevel
	li %r30,0
.L1loop:
	bl gm_801BF6F8
	cmpw %r3,%r30
	beq .L1skip
	mr %r3,%r30
	li %r4,2
	bl Player_SetPlayerAndEntityCpuLevel
.L1skip:
	addi %r30,%r30,1
	cmpwi %r30,4
	blt .L1loop
	b .Lend
.Lstage2:
	bl gm_801A4BA8
	cmplwi %r3,880
	beq .L2go
	bl gm_801BF6F8
	bl Player_800368F8
	cmpwi %r3,0
	bne .Lend
.L2go:
	bl Camera_SetModeToStandard
	li %r30,0
.L2loop:
	mr %r3,%r30
	li %r4,9
	bl Player_SetPlayerAndEntityCpuLevel
	mr %r3,%r30
	li %r4,0
	bl Player_SetMoreFlagsBit4
	addi %r30,%r30,1
	cmpwi %r30,4
	blt .L2loop
.Lend:
	lwz %r0,44(%r1)
	lwz %r31,36(%r1)
	lwz %r30,32(%r1)
	lwz %r29,20(%r1)
	mtlr %r0
	addi %r1,%r1,40
	blr
	.section .rodata
	.balign 8
consts:
	.long 0x43300000, 0x80000000
	.long 0x3C8EFA35
	.float 60.0
	.float 30.0
